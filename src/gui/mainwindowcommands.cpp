// The main window's visualisation commands: opening and saving visualisations, the view
// toggles, the settings window and the include-file browser, reset and the cursor tools.
#include "gui/mainwindow.h"

void qelMainWindow::onOpenVisualization(wxCommandEvent&)
{
}

void qelMainWindow::onSaveVisualization(wxCommandEvent&)
{
}

void qelMainWindow::onToggleCodeView(wxCommandEvent&)
{
}

void qelMainWindow::onToggleOptionsPanel(wxCommandEvent&)
{
}

void qelMainWindow::onToggleColumnLayout(wxCommandEvent&)
{
}

void qelMainWindow::onSettings(wxCommandEvent&)
{
}

void qelMainWindow::onFileList(wxCommandEvent&)
{
}

void qelMainWindow::onResetVisualization(wxCommandEvent&)
{
}

void qelMainWindow::onCursorTool(wxCommandEvent&)
{
}

void qelMainWindow::selectColumnFile(int)
{
}

bool qelMainWindow::isSoleColumnOfFile(const xml_file_node_s*, int)
{
    return false;
}
