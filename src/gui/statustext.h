#ifndef RAVO_GUI_STATUSTEXT_H
#define RAVO_GUI_STATUSTEXT_H

#include <string>

struct qelColumn;
class qelMouseViewData;

// What the status bar shows of the pointer record, as model bytes.
struct qelPointerStatus
{
    std::string position; // field 0
    std::string file;     // field 1
    std::string category; // field 2
};

// The fields for the pointer over the column (null when the record's column is not open).
// Outside the canvas, or with no column, all three are empty.
qelPointerStatus describePointer(const qelMouseViewData& record, const qelColumn* column,
                                 bool fullPath);

// "selection: %d construct%s, %d file%s", the suffix empty for exactly one.
std::string describeSelection(int constructs, int files);

#endif
