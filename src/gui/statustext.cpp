/*
 * Turns the pointer record and the selection counts into the status bar's texts. describePointer
 * fills the position, file and category fields, and describeSelection fills the selection field.
 */
#include "gui/statustext.h"

#include "blocktree.h"
#include "categories.h"
#include "column.h"
#include "fileutil.h"
#include "mouseviewdata.h"
#include "trees/xmlrep.h"

#include <cstdio>

namespace {

const char* plural(int count)
{
    // Zero takes the plural too: describeSelection(1, 0) gives "selection: 1 construct, 0 files".
    return count == 1 ? "" : "s";
}

} // namespace

qelPointerStatus describePointer(const qelMouseViewData& record, const qelColumn* column,
                                 bool fullPath)
{
    qelPointerStatus status;
    if (!record.inside || !column)
        return status;
    char position[64];
    // Shown 1-based, as they come: the header row gives line 0 or below.
    std::snprintf(position, sizeof position, "line: %d, column: %d", record.line + 1,
                  record.characterColumn + 1);
    status.position = position;
    // A column with no file node, or a node with no name, shows "unknown".
    const char* name = column->fileNode ? column->fileNode->name : nullptr;
    if (!name)
        status.file = "unknown";
    else
        status.file = fullPath ? name : baseName(name);
    const int category = record.block ? record.block->category : -1;
    // Without a block, or with a category outside the table, the category field stays empty.
    if (category >= 0 && category < CATEGORY_COUNT)
        status.category = categoryInfo[category].name;
    return status;
}

std::string describeSelection(int constructs, int files)
{
    char text[96];
    std::snprintf(text, sizeof text, "selection: %d construct%s, %d file%s", constructs,
                  plural(constructs), files, plural(files));
    return text;
}
