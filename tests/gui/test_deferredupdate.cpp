#include "gui/deferredupdate.h"
#include "gui/toolkit.h"

#include <wx/event.h>

namespace {

// An update that counts its runs.
class DeferredUpdate : public ToolkitTest
{
protected:
    wxEvtHandler owner;
    int runs = 0;
    qelDeferredUpdate update{owner, [this] { ++runs; }};
};

TEST_F(DeferredUpdate, RunsOnceAtTheIdleTimeHoweverOftenItWasAskedFor)
{
    update.request();
    update.request();
    update.request();
    EXPECT_EQ(runs, 0) << "ran before the loop's idle time";
    pumpEvents();
    EXPECT_EQ(runs, 1);

    // Asked for again after it ran: it runs again.
    update.request();
    pumpEvents();
    EXPECT_EQ(runs, 2);
}

TEST_F(DeferredUpdate, ACancelledUpdateDoesNotRunUnlessAskedForAgain)
{
    update.request();
    update.cancel();
    pumpEvents();
    EXPECT_EQ(runs, 0);

    // Asked for again while the cancelled one still waits in the queue: once, not twice.
    update.request();
    update.cancel();
    update.request();
    pumpEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(DeferredUpdate, GoesWithItsOwner)
{
    struct Owner : wxEvtHandler
    {
        explicit Owner(int& runs) : update(*this, [&runs] { ++runs; }) {}
        qelDeferredUpdate update;
    };
    auto* doomed = new Owner(runs);
    doomed->update.request();
    delete doomed;
    pumpEvents();
    EXPECT_EQ(runs, 0);
}

} // namespace
