/*
 * Coalesces requests into one queued call: pending is set when a call is queued and cleared when
 * it runs or is cancelled, and a queued call that finds it cleared does nothing.
 */
#include "gui/deferredupdate.h"

#include <wx/event.h>

qelDeferredUpdate::qelDeferredUpdate(wxEvtHandler& owner, std::function<void()> update)
    : owner(owner), update(std::move(update))
{
}

void qelDeferredUpdate::request()
{
    if (pending)
        return;
    pending = true;
    owner.CallAfter([this] {
        if (!pending)
            return;
        pending = false;
        update();
    });
}

void qelDeferredUpdate::cancel()
{
    pending = false;
}
