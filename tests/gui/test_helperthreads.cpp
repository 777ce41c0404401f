#include "vis/helperthreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Every job runs once per run, whatever the number of jobs and helpers, run after run on the
// same threads, and run returns only when the last has finished: the later jobs take a while.
TEST(HelperThreads, RunEveryJobOnceAndReturnOnlyWhenAllHaveRun)
{
    struct Case
    {
        size_t jobs;
        size_t helpers;
    };
    qelHelperThreads threads;
    for (const Case& c : {Case{0, 3}, Case{1, 3}, Case{2, 1}, Case{5, 2}, Case{8, 7}, Case{3, 0},
                          Case{6, 5}}) {
        SCOPED_TRACE(std::to_string(c.jobs) + " jobs, " + std::to_string(c.helpers) + " helpers");
        for (int round = 0; round < 3; ++round) {
            std::unique_ptr<std::atomic<int>[]> runs(new std::atomic<int>[c.jobs + 1]);
            for (size_t i = 0; i <= c.jobs; ++i)
                runs[i] = 0;
            threads.run(c.jobs, c.helpers, [&](size_t i) {
                if (i > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++runs[i];
            });
            for (size_t i = 0; i < c.jobs; ++i)
                EXPECT_EQ(runs[i].load(), 1) << "job " << i;
        }
    }
}

// With a helper, two jobs run at the same time: each waits to see the other start.
TEST(HelperThreads, JobsRunSideBySide)
{
    qelHelperThreads threads;
    std::atomic<int> started{0};
    std::atomic<int> sawBoth{0};
    threads.run(2, 1, [&](size_t) {
        ++started;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (started.load() < 2 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        if (started.load() == 2)
            ++sawBoth;
    });
    EXPECT_EQ(sawBoth.load(), 2);
}

// What the calling thread does meanwhile runs on it while a helper runs the jobs: here it
// waits to see every job finish, which it could not if it had to take one itself. Without a
// helper it runs first, and the jobs after it.
TEST(HelperThreads, TheCallerWorksMeanwhile)
{
    qelHelperThreads threads;
    std::atomic<int> done{0};
    bool sawJobsFinish = false;
    std::thread::id caller = std::this_thread::get_id(), meanwhileOn;
    threads.run(
        3, 1, [&](size_t) { ++done; },
        [&] {
            meanwhileOn = std::this_thread::get_id();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (done.load() < 3 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
            sawJobsFinish = done.load() == 3;
        });
    EXPECT_TRUE(sawJobsFinish);
    EXPECT_EQ(meanwhileOn, caller);

    qelHelperThreads noHelpers;
    std::vector<int> order;
    noHelpers.run(
        2, 0, [&](size_t i) { order.push_back(static_cast<int>(i)); },
        [&] { order.push_back(-1); });
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1}));
}

} // namespace
