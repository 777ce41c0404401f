#ifndef RAVO_COLUMNCONTROL_H
#define RAVO_COLUMNCONTROL_H

#include "column.h"
#include "observable.h"
#include "sourceorigin.h"

#include <vector>

class qelColorProfile;
class qelColumnSelection;
class qelMouseViewData;
struct xml_node_s;

// The open columns, in display order. Every notification carries the change record of the
// columns opened and closed since the last one; hold and release batch them into one.
class qelColumnControl : public qelIObservable
{
public:
    // The profile decides what the columns' block trees count as visible. Closing a column
    // clears the pointer and click records where they point into it.
    qelColumnControl(const qelColorProfile& profile, qelMouseViewData& pointer,
                     qelColumnSelection& click);
    // Closes every column without notifying anybody.
    ~qelColumnControl() override;
    qelColumnControl(const qelColumnControl&) = delete;
    qelColumnControl& operator=(const qelColumnControl&) = delete;

    // Opens a column for the file, or returns the one that already shows it (without a
    // notification); null, with nothing opened, when the file's text cannot be loaded: the
    // output log then says why.
    qelColumn* addColumn(qelSyntaxData* parsedFile, const xml_file_node_s* fileNode);
    bool removeColumn(unsigned index);
    bool removeColumnOfFile(const xml_file_node_s* fileNode);
    // Whether a column shows the file node; index gets its position, or -1.
    bool indexOf(const xml_file_node_s* fileNode, int* index = nullptr) const;
    const qelColumn* getColumn(unsigned index) const;
    qelColumn* getColumn(unsigned index);
    int getColumnCount() const { return static_cast<int>(columns.size()); }
    // Whether any column shows a file of the parsed file.
    bool showsParsedFile(const qelSyntaxData* parsedFile) const;
    // The parsed files shown, each once, in the order of their first column.
    std::vector<qelSyntaxData*> getParsedFiles() const;
    // Their syntax roots, in the same order.
    std::vector<xml_node_s*> getSyntaxRoots() const;
    // Where the texts of a column's parsed file come from; disk when there is no column.
    qelSourceOrigin getSourceOrigin(unsigned index) const;
    qelSourceOrigin getSourceOriginOf(const xml_file_node_s* includeRoot) const;

    void hold() { held = true; }
    void release();

private:
    void changed();
    // Notifies with the changes so far; later changes start a new record.
    void announce();
    void forgetPointersInto(const qelColumn& column);

    const qelColorProfile& profile;
    qelMouseViewData& pointer;
    qelColumnSelection& click;
    std::vector<qelColumn*> columns;
    qelChangeRecord changeRecord;
    bool held = false;
};

#endif
