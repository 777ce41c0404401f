// The options panel's controls and their layout in the main window.
#include "gui/mainwindow.h"

void qelMainWindow::buildOptionsPanel()
{
}

void qelMainWindow::sizeOptionsPanel()
{
}

void qelMainWindow::layoutOptionsPanel()
{
}

void qelMainWindow::syncZoomSlider()
{
}

void qelMainWindow::updateZoomSlider()
{
}
