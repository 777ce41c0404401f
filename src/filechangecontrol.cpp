/*
 * Reacts to selection notifications by opening a column for each selected file that has none,
 * finding its stored parsed file by climbing to the top of the file's include tree. All additions
 * of one notification are made between hold and release, so the column control announces them
 * together rather than one by one.
 */
#include "filechangecontrol.h"

#include "columncontrol.h"
#include "selection.h"
#include "syntaxdata.h"
#include "syntaxdatacontrol.h"
#include "trees/xmlrep.h"

qelFileChangeControl::qelFileChangeControl(qelColumnControl& columns, qelSyntaxDataControl& store)
    : columns(columns), store(store)
{
}

void qelFileChangeControl::update(qelIObservable* source, void*)
{
    auto* selection = dynamic_cast<qelSelection*>(source);
    if (!selection)
        return;
    // Every selected file, not only new ones: a column closed some other way comes back.
    columns.hold();
    for (int i = 0; i < selection->getFileCount(); ++i) {
        const xml_file_node_s* file = selection->getFile(i);
        if (columns.indexOf(file))
            continue;
        qelSyntaxData* record = findSyntaxData(file);
        // Files with no first_node, and files under no stored include root, get no column.
        if (record && file->first_node)
            columns.addColumn(record, file);
    }
    columns.release();
}

qelSyntaxData* qelFileChangeControl::findSyntaxData(const xml_file_node_s* file) const
{
    if (!file)
        return nullptr;
    while (file->parent)
        file = file->parent;
    for (int i = 0; i < store.getCount(); ++i) {
        qelSyntaxData* record = store.getData(static_cast<unsigned>(i));
        if (record->getIncludeRoot() == file)
            return record;
    }
    return nullptr;
}
