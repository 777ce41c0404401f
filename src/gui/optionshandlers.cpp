// The options panel's handlers: sliders, spin controls, combo boxes, the colour-profile tree,
// loading and saving profiles, and the splitter positions.
#include "gui/mainwindow.h"

#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

void qelMainWindow::onOptionSlider(wxScrollEvent&)
{
}

void qelMainWindow::onCursorSizeSpin(wxSpinEvent&)
{
}

void qelMainWindow::onCursorSizeText(wxCommandEvent&)
{
}

void qelMainWindow::setCursorSize(int)
{
}

void qelMainWindow::onOptionCombo(wxCommandEvent&)
{
}

void qelMainWindow::onColorTreeSelChanged(wxTreeEvent&)
{
}

void qelMainWindow::onVisibleCheckbox(wxCommandEvent&)
{
}

void qelMainWindow::onColorProfileButton(wxCommandEvent&)
{
}

void qelMainWindow::loadColorProfile()
{
}

void qelMainWindow::saveColorProfile()
{
}

void qelMainWindow::onSplitterSashChanged(wxSplitterEvent&)
{
}
