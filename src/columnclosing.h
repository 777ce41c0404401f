#ifndef RAVO_COLUMNCLOSING_H
#define RAVO_COLUMNCLOSING_H

class qelColumnControl;
class qelSelection;

// Closing columns keeps the selection in step with them: what leaves the screen leaves the
// selection before its parsed-file record can be deleted, so that nothing selected points
// into freed trees. Each command notifies each of the two models at most once. The main
// window's commands and the canvas's column menu both close columns through these.

// Closes the columns of the selected files and deselects those files with their nodes; a
// selected file without a column is only deselected.
void qelCloseSelectedFiles(qelSelection& selection, qelColumnControl& columns);

// Closes the column at the index and deselects its file with its nodes; an index without a
// column (negative, or at or past the last column) does nothing.
void qelCloseColumn(qelSelection& selection, qelColumnControl& columns, int index);

// Empties the selection, then closes every column.
void qelCloseAllColumns(qelSelection& selection, qelColumnControl& columns);

#endif
