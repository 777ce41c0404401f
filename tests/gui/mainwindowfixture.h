#ifndef RAVO_TESTS_GUI_MAINWINDOWFIXTURE_H
#define RAVO_TESTS_GUI_MAINWINDOWFIXTURE_H

#include "gui/toolkit.h"
#include "pipeline/scratchdirectory.h"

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

#endif
