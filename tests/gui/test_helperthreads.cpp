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

} // namespace
