#include "gui/mainwindowfixture.h"

#include "gui/mainwindow.h"
#include "gui/outputtabview.h"
#include "outputtext.h"
#include "vis/gltextdisplay.h"

#include <wx/splitter.h>
#include <wx/utils.h>

#include <functional>
#include <vector>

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

namespace {

// Whether the inner splitter fills the outer one's height and its panes fill it.
bool splittersFill(const qelMainWindow* window)
{
    const wxSplitterWindow* outer = window->outerSplitter;
    const wxSplitterWindow* inner = window->innerSplitter;
    const int height = inner->GetClientSize().GetHeight();
    const int panes = inner->IsSplit()
                          ? window->canvas->GetSize().GetHeight() + inner->GetSashSize() +
                                window->notebook->GetSize().GetHeight()
                          : window->canvas->GetSize().GetHeight();
    return inner->GetSize().GetHeight() == outer->GetClientSize().GetHeight() && panes == height;
}

// The sizes of the frame and of what the splitters hold.
std::vector<wxSize> layoutSizes(const qelMainWindow* window)
{
    return {window->GetSize(), window->outerSplitter->GetSize(), window->canvas->GetSize(),
            window->notebook->GetSize()};
}

// Pumps events until the frame is laid out as the condition says and stays so for a while:
// under load GTK was seen to change the frame's layout again after it first matched, and a
// window manager may resize a frame that has just appeared. Answers whether it settled.
bool layoutSettles(const qelMainWindow* window, const std::function<bool()>& laidOut)
{
    bool settled = false;
    for (int round = 0; round < 5 && !settled && pumpUntil(laidOut); ++round) {
        const std::vector<wxSize> sizes = layoutSizes(window);
        settled = true;
        for (int pass = 0; pass < 40 && settled; ++pass) {
            wxMilliSleep(5);
            pumpEvents();
            settled = laidOut() && layoutSizes(window) == sizes;
        }
    }
    return settled;
}

} // namespace

void resizeMainWindow(qelMainWindow* window, const wxSize& size)
{
    const wxSize bars = window->GetSize() - window->outerSplitter->GetSize();
    window->SetSize(size);
    wxSize frame = size;
    frame.IncTo(window->GetMinSize());
    EXPECT_TRUE(layoutSettles(window,
                              [window, frame, bars] {
                                  return window->GetSize() == frame &&
                                         window->outerSplitter->GetSize() == frame - bars &&
                                         splittersFill(window);
                              }))
        << size.x << "x" << size.y;
}

void MainWindowTest::SetUp()
{
    ToolkitTest::SetUp();
    outputText.clear();
    window = newMainWindow();
    window->Show();
    // With the keyboard, as the user's program starts, and laid out.
    ASSERT_TRUE(pumpUntil([this] { return takesKeys(window); }));
    ASSERT_TRUE(layoutSettles(window, [this] { return splittersFill(window); }));
    pumpEvents();
}

void MainWindowTest::TearDown()
{
    // Nothing selected may outlive the parsed files of the test.
    data().selection.clear();
    ToolkitTest::TearDown();
    outputText.clear();
}
