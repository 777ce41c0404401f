#ifndef RAVO_PIPELINE_WORKERTHREAD_H
#define RAVO_PIPELINE_WORKERTHREAD_H

#include <wx/event.h>
#include <wx/thread.h>

#include <atomic>

// Identifiers of the worker notifications: wxThreadEvent (wxEVT_THREAD, a command event that
// is made for crossing threads and, unlike menu events, belongs to wxBase).
enum
{
    ID_PARSE_THREAD = 6011,
    ID_READ_THREAD = 6012
};

// The code a notification carries. Texts and results travel through the application data,
// which the worker writes under its lock before it posts.
enum qelWorkerCode
{
    WORKER_FINISHED = 0,     // always the last notification of a run
    WORKER_PROGRESS = 1,     // the status text replaces the last output line
    WORKER_PARSE_FAILED = 2, // the error-log lines are ready
    WORKER_MESSAGE = 3       // the status text is appended to the output
};

// A detached worker thread that notifies one event handler. Every worker is known from its
// construction until its destruction, so the program can stop them all and wait for them
// before it destroys the handler or the model they use.
class qelWorkerThread : public wxThread
{
public:
    // A worker that is constructed but never run must be deleted by its creator.
    qelWorkerThread(wxEvtHandler* handler, int eventId);
    ~qelWorkerThread() override;

    // Queues a thread event with this worker's identifier and the code for the handler, to
    // be handled on the GUI thread; nothing when there is no handler (any more).
    void postEvent(int code);

    // Stops every worker and waits until all have finished; from the call on none of them
    // notifies its handler. Called on the GUI thread before the handlers or the model go.
    static void stopAll();

protected:
    // Ends the worker's blocking work early; called once, when stopping, on another thread
    // that holds the registry: it must not wait for a lock that the worker holds while it
    // posts.
    virtual void requestStop() {}
    bool isStopping() const { return stopping; }
    // The last words of a run, posted before the finished notification.
    virtual void reportEnd() {}

private:
    // Runs on the worker after Entry: reportEnd(), the finished notification, and then the
    // worker leaves the registry, so nothing calls into it while it is being destroyed.
    void OnExit() final;
    void leaveRegistry();

    wxEvtHandler* handler;
    const int eventId;
    std::atomic<bool> stopping{false};
};

#endif
