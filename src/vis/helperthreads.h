#ifndef RAVO_VIS_HELPERTHREADS_H
#define RAVO_VIS_HELPERTHREADS_H

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads kept from frame to frame that run a frame's independent jobs side by side with the
// calling thread: starting a thread for each job of each frame costs more than the jobs do.
class qelHelperThreads
{
public:
    qelHelperThreads() = default;
    // Stops the threads and waits for them.
    ~qelHelperThreads();
    qelHelperThreads(const qelHelperThreads&) = delete;
    qelHelperThreads& operator=(const qelHelperThreads&) = delete;

    // Runs job(i) once for every i below count, on the calling thread and at most helpers
    // more, and returns when all have run. The calling thread first runs meanwhile, when
    // given, while the helpers start on the jobs.
    void run(size_t count, size_t helpers, const std::function<void(size_t)>& job,
             const std::function<void()>& meanwhile = nullptr);

private:
    // A helper's life: it takes jobs of each run until it is told to stop.
    void serve();
    // Runs jobs of the current run until none is left to take; the mutex is held on entry and
    // on return.
    void takeJobs(std::unique_lock<std::mutex>& lock);

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::vector<std::thread> threads;
    const std::function<void(size_t)>* work = nullptr;
    size_t jobCount = 0;
    size_t nextJob = 0;
    size_t unfinished = 0;
    bool stopping = false;
};

#endif
