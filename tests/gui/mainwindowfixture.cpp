#include "gui/mainwindowfixture.h"

#include "gui/mainwindow.h"
#include "gui/outputtabview.h"
#include "outputtext.h"
#include "vis/gltextdisplay.h"

#include <wx/splitter.h>
#include <wx/utils.h>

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
    const auto laidOut = [window, frame, bars] {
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
    };
    // Under load GTK was seen to change the frame's layout again after it first matched: the
    // layout counts once it has held for a while.
    bool settled = false;
    for (int round = 0; round < 5 && !settled && pumpUntil(laidOut); ++round) {
        settled = true;
        for (int pass = 0; pass < 40 && settled; ++pass) {
            wxMilliSleep(5);
            pumpEvents();
            settled = laidOut();
        }
    }
    EXPECT_TRUE(settled) << size.x << "x" << size.y;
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
