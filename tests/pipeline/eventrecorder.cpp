/*
 * Handles queued worker notifications for tests and helps them end or wait for workers. handle
 * appends each notification's id, code and text, then calls onEvent. runUntilFinished and
 * endApplicationDuringWork drive handling through the application object, while waitUntilEnded
 * handles nothing.
 */
#include "eventrecorder.h"

#include "appdatascope.h"
#include "pipeline/workerthread.h"

#include <wx/app.h>

#include <chrono>
#include <thread>

EventRecorder::EventRecorder()
{
    Bind(wxEVT_THREAD, &EventRecorder::handle, this);
}

void processQueuedEvents()
{
    // The application object drains every handler; a handler's own call asserts when its
    // queue is empty.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

bool EventRecorder::runUntilFinished()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked about once per millisecond. Only the last recorded code counts, so a finish
        // followed by another notification keeps the loop waiting.
        processQueuedEvents();
        if (!events.empty() && events.back().second == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool endApplicationDuringWork(AppDataScope& data, EventRecorder& recorder)
{
    qelWorkerThread::stopAll();
    // The order follows the application: workers are told to stop, then the model is destroyed,
    // and onEvent is dropped so that no test callback runs against the destroyed model while the
    // queue drains.
    data.end();
    recorder.onEvent = nullptr;
    processQueuedEvents();
    for (const auto& event : recorder.events) {
        // A finish anywhere in the list, whether handled before or during the drain, makes the
        // answer false.
        if (event.second == WORKER_FINISHED)
            return false;
    }
    return true;
}

bool waitUntilEnded(const wxThread& worker)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (worker.IsAlive()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void EventRecorder::handle(wxThreadEvent& event)
{
    events.emplace_back(event.GetId(), event.GetInt());
    texts.push_back(qelWorkerThread::textOf(event));
    if (onEvent)
        onEvent(event.GetId(), event.GetInt());
}
