/*
 * Runs a batch of indexed jobs on a pool of threads started on demand plus the caller. run
 * publishes the job and counters under the mutex and wakes the helpers; every thread then claims
 * indices through takeJobs, running each job unlocked, and the thread that finishes the last one
 * wakes run. The destructor sets stopping and joins the threads.
 */
#include "vis/helperthreads.h"

#include <algorithm>

qelHelperThreads::~qelHelperThreads()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void qelHelperThreads::run(size_t count, size_t helpers, const std::function<void(size_t)>& job,
                           const std::function<void()>& meanwhile)
{
    std::unique_lock<std::mutex> lock(mutex);
    work = &job;
    jobCount = count;
    nextJob = 0;
    unfinished = count;
    // The calling thread takes a job of its own unless it is busy first.
    const size_t own = meanwhile ? 0 : 1;
    // With count 5, helpers 8 and no meanwhile, the caller keeps one job, so 4 helpers are wanted;
    // the pool only grows.
    const size_t wanted = count > own ? std::min(count - own, helpers) : 0;
    while (threads.size() < wanted)
        threads.emplace_back([this] { serve(); });
    if (wanted > 0)
        wake.notify_all();
    if (meanwhile) {
        lock.unlock();
        meanwhile();
        lock.lock();
    }
    takeJobs(lock);
    finished.wait(lock, [this] { return unfinished == 0; });
    work = nullptr;
}

void qelHelperThreads::serve()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || nextJob < jobCount; });
        if (stopping)
            return;
        takeJobs(lock);
    }
}

void qelHelperThreads::takeJobs(std::unique_lock<std::mutex>& lock)
{
    while (nextJob < jobCount) {
        const size_t index = nextJob++;
        const std::function<void(size_t)>& job = *work;
        lock.unlock();
        job(index);
        lock.lock();
        if (--unfinished == 0)
            finished.notify_all();
    }
}
