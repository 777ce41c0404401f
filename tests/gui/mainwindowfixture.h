#ifndef RAVO_TESTS_GUI_MAINWINDOWFIXTURE_H
#define RAVO_TESTS_GUI_MAINWINDOWFIXTURE_H

#include "gui/toolkit.h"
#include "pipeline/scratchdirectory.h"

#include <wx/gdicmn.h>

class qelMainWindow;

// The main window as the program opens it, shown and laid out, in a scratch directory. The
// selection and the output log are emptied before the test ends.
class MainWindowTest : public ToolkitTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    ScratchDirectory scratch;
    qelMainWindow* window = nullptr;
};

// A main window as the program opens it: no parent, id 1, its title, 800 x 800.
qelMainWindow* newMainWindow();

// The height of the notebook under the canvas: the inner splitter's height below its sash.
int codePanelHeight(const qelMainWindow* window);

// Resizes the frame, to no less than its minimum size, and waits until the toolkit has laid
// out the splitters in it: the outer splitter fills what menus, tool bar and status bar leave.
void resizeMainWindow(qelMainWindow* window, const wxSize& size);

#endif
