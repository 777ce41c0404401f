#include "pipeline/workerthread.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// The workers that have not finished yet. It also guards every worker's handler pointer, so
// that a handler that stopAll() has taken away is never posted to.
struct WorkerRegistry
{
    std::mutex mutex;
    std::condition_variable allFinished;
    std::vector<qelWorkerThread*> workers;
};

// Never destroyed: a worker may still be running while static objects go.
WorkerRegistry& registry()
{
    static WorkerRegistry* instance = new WorkerRegistry;
    return *instance;
}

} // namespace

qelWorkerThread::qelWorkerThread(wxEvtHandler* handler, int eventId)
    : wxThread(wxTHREAD_DETACHED), handler(handler), eventId(eventId)
{
    WorkerRegistry& known = registry();
    std::lock_guard<std::mutex> lock(known.mutex);
    known.workers.push_back(this);
}

// A worker that never ran leaves the registry here.
qelWorkerThread::~qelWorkerThread()
{
    leaveRegistry();
}

void qelWorkerThread::OnExit()
{
    reportEnd();
    postEvent(WORKER_FINISHED);
    leaveRegistry();
}

void qelWorkerThread::leaveRegistry()
{
    WorkerRegistry& known = registry();
    std::lock_guard<std::mutex> lock(known.mutex);
    const auto found = std::find(known.workers.begin(), known.workers.end(), this);
    if (found == known.workers.end())
        return;
    known.workers.erase(found);
    if (known.workers.empty())
        known.allFinished.notify_all();
}

void qelWorkerThread::postEvent(int code)
{
    auto* event = new wxThreadEvent(wxEVT_THREAD, eventId);
    event->SetInt(code);
    WorkerRegistry& known = registry();
    std::lock_guard<std::mutex> lock(known.mutex);
    if (handler)
        handler->QueueEvent(event);
    else
        delete event;
}

void qelWorkerThread::stopAll()
{
    WorkerRegistry& known = registry();
    std::unique_lock<std::mutex> lock(known.mutex);
    for (qelWorkerThread* worker : known.workers) {
        worker->handler = nullptr;
        if (!worker->stopping.exchange(true))
            worker->requestStop();
    }
    known.allFinished.wait(lock, [&known] { return known.workers.empty(); });
}
