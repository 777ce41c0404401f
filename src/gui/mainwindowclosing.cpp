// Closing columns from the main window, with the selection kept in step.
#include "gui/mainwindow.h"

void qelMainWindow::onCloseFiles(wxCommandEvent&)
{
}

void qelMainWindow::closeSelectedFiles()
{
}

void qelMainWindow::closeColumn(int)
{
}

void qelMainWindow::closeAllColumns()
{
}
