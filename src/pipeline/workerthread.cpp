#include "pipeline/workerthread.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// The workers not yet deleted. It also guards every worker's handler pointer, so that a
// handler that stopAll() has taken away is never posted to.
struct WorkerRegistry
{
    std::mutex mutex;
    std::condition_variable workerFinished;
    std::vector<qelWorkerThread*> workers;
};

// Never destroyed: it must outlive every worker, whatever the order of static destruction.
WorkerRegistry& registry()
{
    static WorkerRegistry* instance = new WorkerRegistry;
    return *instance;
}

} // namespace

qelWorkerThread::qelWorkerThread(wxEvtHandler* handler, int eventId)
    : wxThread(wxTHREAD_JOINABLE), handler(handler), eventId(eventId)
{
    WorkerRegistry& known = registry();
    std::vector<qelWorkerThread*> done;
    {
        std::lock_guard<std::mutex> lock(known.mutex);
        const auto running =
            std::partition(known.workers.begin(), known.workers.end(),
                           [](qelWorkerThread* worker) { return !worker->finished; });
        done.assign(running, known.workers.end());
        known.workers.erase(running, known.workers.end());
        known.workers.push_back(this);
    }
    deleteEnded(done);
}

qelWorkerThread::~qelWorkerThread()
{
    WorkerRegistry& known = registry();
    std::lock_guard<std::mutex> lock(known.mutex);
    const auto found = std::find(known.workers.begin(), known.workers.end(), this);
    if (found != known.workers.end())
        known.workers.erase(found);
}

void qelWorkerThread::OnExit()
{
    reportEnd();
    postEvent(WORKER_FINISHED);
    WorkerRegistry& known = registry();
    std::lock_guard<std::mutex> lock(known.mutex);
    finished = true;
    known.workerFinished.notify_all();
}

void qelWorkerThread::postProgress(const std::string& text)
{
    status = text;
    setStatus(text);
    postEvent(WORKER_PROGRESS);
}

void qelWorkerThread::postMessage(const std::string& text)
{
    status = text;
    setStatus(text);
    postEvent(WORKER_MESSAGE);
}

void qelWorkerThread::postEvent(int code)
{
    wxThreadEvent* event = newNotification(eventId, code, status);
    WorkerRegistry& known = registry();
    std::lock_guard<std::mutex> lock(known.mutex);
    if (handler)
        handler->QueueEvent(event);
    else
        delete event;
}

wxThreadEvent* qelWorkerThread::newNotification(int eventId, int code, const std::string& text)
{
    auto* event = new wxThreadEvent(wxEVT_THREAD, eventId);
    event->SetInt(code);
    // One character per byte: the text need not be UTF-8 (file names), and no byte may be
    // lost on the way.
    event->SetString(wxString::From8BitData(text.data(), text.size()));
    return event;
}

std::string qelWorkerThread::textOf(const wxThreadEvent& event)
{
    const wxScopedCharBuffer bytes = event.GetString().To8BitData();
    return std::string(bytes.data(), bytes.length());
}

void qelWorkerThread::stopAll()
{
    WorkerRegistry& known = registry();
    std::vector<qelWorkerThread*> all;
    {
        std::unique_lock<std::mutex> lock(known.mutex);
        for (qelWorkerThread* worker : known.workers) {
            worker->handler = nullptr;
            if (!worker->finished && !worker->stopping.exchange(true))
                worker->requestStop();
        }
        known.workerFinished.wait(lock, [&known] {
            return std::all_of(known.workers.begin(), known.workers.end(),
                               [](qelWorkerThread* worker) { return worker->hasEnded(); });
        });
        all.swap(known.workers);
    }
    deleteEnded(all);
}

void qelWorkerThread::deleteEnded(const std::vector<qelWorkerThread*>& workers)
{
    for (qelWorkerThread* worker : workers) {
        // A worker that never ran has no system thread to join.
        if (worker->finished)
            worker->Wait();
        delete worker;
    }
}
