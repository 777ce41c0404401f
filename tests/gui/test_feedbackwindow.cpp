/*
 * Tests qelFeedbackWindow. It starts hidden with an empty message and cannot be closed by the
 * user. It floats on its owner without a taskbar entry, shows a fixed wait line and shows each
 * setMessage text unchanged.
 */
#include "gui/feedbackwindow.h"

#include "gui/toolkit.h"

#include <wx/stattext.h>

namespace {

using FeedbackWindow = ToolkitTest;

TEST_F(FeedbackWindow, AsksToWaitWithAChangeableSecondLine)
{
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    auto* window =
        new qelFeedbackWindow(owner, wxID_ANY, "Parsing", wxDefaultPosition, wxSize(300, 100));
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->getMessage(), "");
    // The user cannot close it: no close box, no system menu.
    EXPECT_FALSE(window->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(window->HasFlag(wxSYSTEM_MENU));
    EXPECT_TRUE(window->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_TRUE(window->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_NE(window->FindWindowByLabel("Please be patient while the task executes", window),
              nullptr);

    struct Step
    {
        const char* text;
        wxString shown;
    };
    const Step steps[] = {{"reading a.cpp", "reading a.cpp"},
                          // Shown as it stands: no mnemonic, every byte.
                          {"R&D /tmp/\xC3\xA4.cpp", wxString(L"R&D /tmp/\u00E4.cpp")},
                          {nullptr, ""},
                          {"again", "again"}};
    // The steps run in order, so a null text clears the message after a real one and the next text
    // replaces it; the & stays literal.
    for (const Step& step : steps) {
        window->setMessage(step.text);
        EXPECT_EQ(window->getMessage(), step.shown) << (step.text ? step.text : "null");
    }
}

} // namespace
