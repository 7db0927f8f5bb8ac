#pragma once

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Timing and the report lines of the in-process benchmarks.
namespace bench {

// Milliseconds from `start` until now.
inline double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median of some times (not empty).
inline double Median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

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
        times.push_back(MsSince(start));
    }
    return Median(std::move(times));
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
