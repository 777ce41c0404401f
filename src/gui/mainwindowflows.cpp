// The main window's parse and read flows: opening a source file, starting the workers and
// turning their notifications into log lines and columns.
#include "gui/mainwindow.h"

void qelMainWindow::onOpenSource(wxCommandEvent&)
{
}

bool qelMainWindow::startParsing(const qelParseContext&, const std::string&)
{
    return false;
}

bool qelMainWindow::startReading(const std::string&, std::vector<std::string>,
                                 std::vector<std::string>)
{
    return false;
}

void qelMainWindow::onParseThreadEvent(wxThreadEvent&)
{
}

void qelMainWindow::onReadThreadEvent(wxThreadEvent&)
{
}
