#ifndef RAVO_GUI_DEFERREDUPDATE_H
#define RAVO_GUI_DEFERREDUPDATE_H

#include <functional>

class wxEvtHandler;

// An update of a window that notifications ask for and that runs once, at the event loop's
// next idle time, however often it was asked for meanwhile: a window that follows a model
// changing many times in one pass of the loop pays for one update in it.
class qelDeferredUpdate
{
public:
    // The update is queued on the owner, and goes with it when the owner is destroyed first.
    qelDeferredUpdate(wxEvtHandler& owner, std::function<void()> update);
    qelDeferredUpdate(const qelDeferredUpdate&) = delete;
    qelDeferredUpdate& operator=(const qelDeferredUpdate&) = delete;

    // Queues the update unless it is queued already.
    void request();
    // The owner is up to date by other means: the queued update does nothing.
    void cancel();

private:
    wxEvtHandler& owner;
    std::function<void()> update;
    bool pending = false;
};

#endif
