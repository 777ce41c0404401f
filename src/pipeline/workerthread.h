#ifndef RAVO_PIPELINE_WORKERTHREAD_H
#define RAVO_PIPELINE_WORKERTHREAD_H

#include <wx/event.h>
#include <wx/thread.h>

#include <atomic>
#include <string>
#include <vector>

// Identifiers of the worker notifications: wxThreadEvent (wxEVT_THREAD, a command event that
// is made for crossing threads and, unlike menu events, belongs to wxBase).
enum
{
    ID_PARSE_THREAD = 6011,
    ID_READ_THREAD = 6012
};

// The code a notification carries. Each notification also carries the worker's status text
// as it was when the worker posted it (textOf): the handler runs later, when the worker may
// have moved on to other lines. Results travel through the application data, which the
// worker writes under its lock before it posts.
enum qelWorkerCode
{
    WORKER_FINISHED = 0,     // always the last notification of a run
    WORKER_PROGRESS = 1,     // the text replaces the last output line
    WORKER_PARSE_FAILED = 2, // the error-log lines are ready
    WORKER_MESSAGE = 3       // the text is appended to the output
};

// A worker thread that notifies one event handler. It is started with Run(), which also
// creates its system thread, and then left alone: it is deleted after it has finished, when
// the next worker is constructed or when stopAll() runs. Workers are joinable, so that the
// program can wait until every one of them has really ended - also inside the toolkit -
// before it destroys the handler or the model they use.
class qelWorkerThread : public wxThread
{
public:
    // Also deletes the workers that have finished since. A worker that never runs (Run()
    // failed or was not called) is deleted by its creator, or else by stopAll().
    qelWorkerThread(wxEvtHandler* handler, int eventId);
    ~qelWorkerThread() override;

    // Set the status text, then post code 1 (progress) or 3 (message).
    void postProgress(const std::string& text);
    void postMessage(const std::string& text);

    // Queues a thread event with this worker's identifier, the code and the status text for
    // the handler, to be handled on the GUI thread; nothing when there is no handler (any
    // more).
    void postEvent(int code);

    // A notification as a worker posts it: the identifier, the code and the status text,
    // which textOf gives back byte for byte ("" before the worker's first line).
    static wxThreadEvent* newNotification(int eventId, int code, const std::string& text);
    static std::string textOf(const wxThreadEvent& event);

    // Stops every worker, waits until each has ended and deletes it; from the call on none of
    // them notifies its handler. A worker that never ran counts as ended. Called on the GUI
    // thread, which also starts the workers, before the handlers or the model go.
    static void stopAll();

protected:
    // Ends the worker's blocking work early; called once, when stopping, on another thread
    // that holds the registry: it must not wait for a lock that the worker holds while it
    // posts.
    virtual void requestStop() {}
    bool isStopping() const { return stopping; }
    // The last words of a run, posted before the finished notification.
    virtual void reportEnd() {}
    // Writes the status text that the handler shows, under the worker's lock.
    virtual void setStatus(const std::string& text) = 0;

private:
    // A created worker that is never run holds a system thread that nothing can end cleanly;
    // Run() creates it.
    using wxThread::Create;

    // Runs on the worker after Entry: reportEnd(), then the finished notification; from then
    // on the worker touches nothing that is shared.
    void OnExit() final;

    wxEvtHandler* handler;
    const int eventId;
    std::string status; // the last status text; used on the worker's thread only
    std::atomic<bool> stopping{false};
    bool finished = false; // under the registry's lock

    // Joins the workers that ran and deletes them all; they are out of the registry and
    // have ended.
    static void deleteEnded(const std::vector<qelWorkerThread*>& workers);

    // Under the registry's lock: finished, or never ran and so never will (only the GUI
    // thread starts workers, and it is the one that asks).
    bool hasEnded() const { return finished || !IsAlive(); }
};

#endif
