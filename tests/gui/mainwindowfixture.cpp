#include "gui/mainwindowfixture.h"

#include "gui/mainwindow.h"
#include "outputtext.h"

qelMainWindow* newMainWindow()
{
    return new qelMainWindow(nullptr, 1, "QEL: Quellograph", wxDefaultPosition, wxSize(800, 800),
                             wxDEFAULT_FRAME_STYLE);
}

void MainWindowTest::SetUp()
{
    ToolkitTest::SetUp();
    outputText.clear();
    window = newMainWindow();
    window->Show();
    ASSERT_TRUE(pumpUntil([this] { return window->IsShownOnScreen(); }));
    pumpEvents();
}

void MainWindowTest::TearDown()
{
    // Nothing selected may outlive the parsed files of the test.
    data().selection.clear();
    ToolkitTest::TearDown();
    outputText.clear();
}
