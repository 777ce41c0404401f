#include "gui/mainwindowfixture.h"

#include "gui/mainwindow.h"
#include "gui/outputtabview.h"
#include "outputtext.h"
#include "vis/gltextdisplay.h"

#include <wx/splitter.h>

qelMainWindow* newMainWindow()
{
    return new qelMainWindow(nullptr, 1, "QEL: Quellograph", wxDefaultPosition, wxSize(800, 800),
                             wxDEFAULT_FRAME_STYLE);
}

int codePanelHeight(const qelMainWindow* window)
{
    return window->innerSplitter->GetClientSize().GetHeight() -
           window->innerSplitter->GetSashPosition();
}

void resizeMainWindow(qelMainWindow* window, const wxSize& size)
{
    const wxSize bars = window->GetSize() - window->outerSplitter->GetSize();
    window->SetSize(size);
    wxSize frame = size;
    frame.IncTo(window->GetMinSize());
    const bool laidOut = pumpUntil([window, frame, bars] {
        const wxSplitterWindow* outer = window->outerSplitter;
        const wxSplitterWindow* inner = window->innerSplitter;
        const int height = inner->GetClientSize().GetHeight();
        const int panes = inner->IsSplit()
                              ? window->canvas->GetSize().GetHeight() + inner->GetSashSize() +
                                    window->notebook->GetSize().GetHeight()
                              : window->canvas->GetSize().GetHeight();
        return window->GetSize() == frame && outer->GetSize() == frame - bars &&
               inner->GetSize().GetHeight() == outer->GetClientSize().GetHeight() &&
               panes == height;
    });
    EXPECT_TRUE(laidOut) << size.x << "x" << size.y;
    pumpEvents();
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
