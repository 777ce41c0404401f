#include "gui/toolkit.h"

#include "vars/appvartable.h"

#include <wx/frame.h>

namespace {

using Toolkit = ToolkitTest;

TEST_F(Toolkit, StartsWithTheModelAndShowsAFrame)
{
    EXPECT_EQ(theAppData, &data());
    EXPECT_EQ(appVarTable.size(), 32u);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "probe", wxDefaultPosition, wxSize(200, 100));
    frame->Show();
    EXPECT_TRUE(pumpUntil([frame] { return onScreen(frame); }));
    // Left open on purpose: the fixture destroys it.
}

} // namespace
