/*
 * Tests the worker thread base through BlockingWorker, a subclass whose Entry posts a progress
 * code, then waits on a condition variable until release or a stop request sets its flag, then
 * posts a message code. Each test gives the worker an EventRecorder, or no handler, starts it with
 * Run and dispatches queued events on the test's thread. It then compares the recorded pairs of
 * thread id and code. Every test calls qelWorkerThread::stopAll before it ends, so no worker is
 * left for the next one.
 */
#include "eventrecorder.h"
#include "pipeline/workerthread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

using Events = std::vector<std::pair<int, int>>;

// Posts a progress line, then blocks until it is stopped or released.
class BlockingWorker : public qelWorkerThread
{
public:
    explicit BlockingWorker(wxEvtHandler* handler) : qelWorkerThread(handler, ID_READ_THREAD) {}

    // The lock is held only inside the inner block, so postEvent never runs under it. The
    // predicate covers spurious wakeups and a release that came before the wait began.
    ExitCode Entry() override
    {
        postEvent(WORKER_PROGRESS);
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return released; });
        }
        postEvent(WORKER_MESSAGE);
        return 0;
    }

    // The flag is set under the mutex before notifying, so a waiter cannot miss it. A second call
    // changes nothing, since the flag only ever becomes true.
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        wake.notify_all();
    }

protected:
    // A stop request wakes the blocked Entry the same way release does.
    void requestStop() override { release(); }
    // When not stopping, this is the second WORKER_MESSAGE the first test expects.
    void reportEnd() override { postEvent(isStopping() ? WORKER_PARSE_FAILED : WORKER_MESSAGE); }
    void setStatus(const std::string&) override {}

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
};

// WORKER_FINISHED, expected last, is never posted by BlockingWorker itself.
TEST(WorkerThread, PostsItsCodesInOrderWithFinishedLast)
{
    EventRecorder recorder;
    auto* worker = new BlockingWorker(&recorder);
    ASSERT_EQ(worker->Run(), wxTHREAD_NO_ERROR);
    worker->release();
    ASSERT_TRUE(recorder.runUntilFinished());
    EXPECT_EQ(recorder.events, (Events{{ID_READ_THREAD, WORKER_PROGRESS},
                                       {ID_READ_THREAD, WORKER_MESSAGE},
                                       {ID_READ_THREAD, WORKER_MESSAGE},
                                       {ID_READ_THREAD, WORKER_FINISHED}}));
    qelWorkerThread::stopAll();
}

// The recorder is on the heap so it can be destroyed right after the stop.
TEST(WorkerThread, StopAllEndsABlockedWorkerAndSilencesIt)
{
    auto recorder = std::make_unique<EventRecorder>();
    auto* worker = new BlockingWorker(recorder.get());
    ASSERT_EQ(worker->Run(), wxTHREAD_NO_ERROR);
    // Once the progress code has arrived, Entry is at or near its wait when stopAll runs.
    while (recorder->events.empty())
        processQueuedEvents();
    qelWorkerThread::stopAll();
    // Finished for good: its handler may go, and nothing was queued after the stop.
    processQueuedEvents();
    // Neither Entry's later WORKER_MESSAGE nor reportEnd's WORKER_PARSE_FAILED arrives.
    EXPECT_EQ(recorder->events, (Events{{ID_READ_THREAD, WORKER_PROGRESS}}));
    recorder.reset();
}

TEST(WorkerThread, StopAllWithoutWorkersReturnsAndAWorkerNeverRunIsDeletedCleanly)
{
    qelWorkerThread::stopAll();
    EventRecorder recorder;
    // Constructed and deleted without Run; the stopAll after it must not touch it.
    delete new BlockingWorker(&recorder);
    qelWorkerThread::stopAll();
    EXPECT_TRUE(recorder.events.empty());
}

TEST(WorkerThread, StopAllCountsAWorkerThatNeverRanAsEndedAndDeletesIt)
{
    EventRecorder recorder;
    // Never run and never deleted here, so it is left to stopAll.
    new BlockingWorker(&recorder);
    auto* running = new BlockingWorker(&recorder);
    ASSERT_EQ(running->Run(), wxTHREAD_NO_ERROR);
    while (recorder.events.empty())
        processQueuedEvents();
    // Returns, with the running worker stopped and both deleted (the sanitizers watch).
    qelWorkerThread::stopAll();
    processQueuedEvents();
    EXPECT_EQ(recorder.events, (Events{{ID_READ_THREAD, WORKER_PROGRESS}}));
}

TEST(WorkerThread, WithoutAHandlerNothingIsPosted)
{
    // With a null handler, Entry and reportEnd still call postEvent; the test passes if the run
    // and the stop complete.
    auto* worker = new BlockingWorker(nullptr);
    ASSERT_EQ(worker->Run(), wxTHREAD_NO_ERROR);
    worker->release();
    qelWorkerThread::stopAll();
}

} // namespace
