#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace qx418::bench {

struct Timing {
    double medianMs;
    double minMs;
    double maxMs;
};

// Runs `run` once to warm caches, then `runs` times, and returns the spread of
// the wall times. The median is the figure to compare: it ignores the odd run
// that the scheduler delayed.
inline Timing TimeRuns(const std::function<void()>& run, int runs) {
    std::vector<double> ms;
    run();
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

} // namespace qx418::bench
