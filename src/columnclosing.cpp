#include "columnclosing.h"

#include "columncontrol.h"
#include "selection.h"

void qelCloseSelectedFiles(qelSelection& selection, qelColumnControl& columns)
{
    columns.hold();
    selection.hold();
    while (selection.getFileCount() > 0) {
        const xml_file_node_s* file = selection.getFile(0);
        selection.removeSyntaxNodesOfFile(file);
        selection.removeFile(file);
        columns.removeColumnOfFile(file);
    }
    // The columns go first: a parsed file dropped with its last column takes its other
    // selected nodes out of the held selection, and that change goes out with the one
    // selection notification below instead of a second one.
    columns.release();
    selection.release();
}

void qelCloseColumn(qelSelection& selection, qelColumnControl& columns, int index)
{
    const qelColumn* column =
        index >= 0 ? columns.getColumn(static_cast<unsigned>(index)) : nullptr;
    if (!column)
        return;
    const xml_file_node_s* file = column->fileNode;
    selection.hold();
    selection.removeFile(file);
    selection.removeSyntaxNodesOfFile(file);
    columns.removeColumn(static_cast<unsigned>(index));
    selection.release();
}

void qelCloseAllColumns(qelSelection& selection, qelColumnControl& columns)
{
    // Everything selected lies in the trees that go with the last columns.
    selection.clear();
    columns.hold();
    while (columns.getColumnCount() > 0)
        columns.removeColumn(0);
    columns.release();
}
