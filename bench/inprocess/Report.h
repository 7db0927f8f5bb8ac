#pragma once

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Timing and the report lines of the in-process benchmarks.
namespace bench {

// Median of the run times of `work` in milliseconds, after `warmUp` untimed runs.
template <typename Work>
double MedianMs(int runs, int warmUp, Work&& work)
{
    for (int i = 0; i < warmUp; ++i)
        work();
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

// One figure: what it is, its value and its limit; false when over the limit.
inline bool Line(const char* what, double value, const char* unit, double limit)
{
    const bool within = value <= limit;
    std::printf("%-58s %10.3f %-3s (limit %g) %s\n", what, value, unit, limit, within ? "PASS" : "OVER");
    std::fflush(stdout);
    return within;
}

inline void Note(const char* what, double value, const char* unit)
{
    std::printf("%-58s %10.3f %s\n", what, value, unit);
    std::fflush(stdout);
}

} // namespace bench
