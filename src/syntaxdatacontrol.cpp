#include "syntaxdatacontrol.h"

#include "columncontrol.h"
#include "selection.h"
#include "syntaxdata.h"

#include <algorithm>
#include <unordered_set>

qelSyntaxDataControl::qelSyntaxDataControl(qelSelection& selection) : selection(selection) {}

qelSyntaxDataControl::~qelSyntaxDataControl()
{
    // At shutdown nobody reads the selection any more, and its observers may be gone.
    for (qelSyntaxData* record : records)
        delete record;
}

qelSyntaxData* qelSyntaxDataControl::addData(qelSyntaxData* record)
{
    records.push_back(record);
    return record;
}

qelSyntaxData* qelSyntaxDataControl::getData(unsigned index) const
{
    return index < records.size() ? records[index] : nullptr;
}

bool qelSyntaxDataControl::holds(const qelSyntaxData* record) const
{
    return std::find(records.begin(), records.end(), record) != records.end();
}

void qelSyntaxDataControl::removeData(qelSyntaxData* record)
{
    if (!holds(record))
        return;
    deselect({record});
    erase(record);
}

void qelSyntaxDataControl::deselect(const std::vector<qelSyntaxData*>& doomed)
{
    std::vector<const xml_file_node_s*> includeRoots;
    std::vector<const xml_node_s*> syntaxRoots;
    for (const qelSyntaxData* record : doomed) {
        includeRoots.push_back(record->getIncludeRoot());
        syntaxRoots.push_back(record->getSyntaxRoot());
    }
    selection.removeTrees(includeRoots, syntaxRoots);
}

void qelSyntaxDataControl::erase(qelSyntaxData* record)
{
    records.erase(std::find(records.begin(), records.end(), record));
    delete record;
}

void qelSyntaxDataControl::update(qelIObservable* source, void* argument)
{
    auto* columns = dynamic_cast<qelColumnControl*>(source);
    if (columns && argument)
        dropUnused(*columns, *static_cast<const qelChangeRecord*>(argument));
}

void qelSyntaxDataControl::dropUnused(const qelColumnControl& columns,
                                      const qelChangeRecord& change)
{
    // Each record once, however many of its columns closed.
    std::vector<qelSyntaxData*> doomed;
    std::unordered_set<const qelSyntaxData*> seen;
    for (qelSyntaxData* record : change.removed)
        if (seen.insert(record).second && holds(record) && !columns.showsParsedFile(record))
            doomed.push_back(record);
    if (doomed.empty())
        return;
    // All of them leave the selection in one change: its observers (which may open
    // columns for selected files) must not meet a selected file of a record about to go.
    deselect(doomed);
    for (qelSyntaxData* record : doomed)
        if (!columns.showsParsedFile(record))
            erase(record);
}
