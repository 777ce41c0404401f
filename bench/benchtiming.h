#ifndef RAVO_BENCH_BENCHTIMING_H
#define RAVO_BENCH_BENCHTIMING_H

// Timing for benchmarks that compare a step with its anchor. These machines are shared and
// single runs swing by half: the steps run in turns, round after round, so that each sees the
// same load, and each one's median is reported.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

inline double secondsOf(const std::function<void()>& step)
{
    auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs every step once per round, in the order given, and answers each step's median time.
inline std::vector<double> interleavedMedians(int rounds,
                                              const std::vector<std::function<void()>>& steps)
{
    std::vector<std::vector<double>> times(steps.size());
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < steps.size(); ++i)
            times[i].push_back(secondsOf(steps[i]));
    std::vector<double> medians;
    for (const std::vector<double>& each : times)
        medians.push_back(medianOf(each));
    return medians;
}

#endif
