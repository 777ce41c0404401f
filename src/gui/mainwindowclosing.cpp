// Closing columns from the main window, with the selection kept in step.
#include "gui/mainwindow.h"

#include "applicationdata.h"
#include "columnclosing.h"

void qelMainWindow::onCloseFiles(wxCommandEvent&)
{
    closeSelectedFiles();
}

void qelMainWindow::closeSelectedFiles()
{
    qelCloseSelectedFiles(theAppData->selection, *columnControl);
}

void qelMainWindow::closeColumn(int index)
{
    qelCloseColumn(theAppData->selection, *columnControl, index);
}

void qelMainWindow::closeAllColumns()
{
    qelCloseAllColumns(theAppData->selection, *columnControl);
}
