// Times two ways of doing the same work in turns, in one run, and reports the
// ratio of their medians: shared, noisy machines make absolute times
// meaningless across runs, but a ratio taken side by side holds.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace qvl::bench {

struct Comparison {
    double candidateSeconds;
    double baselineSeconds;
    double Ratio() const { return candidateSeconds / baselineSeconds; }
};

inline double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// prepare runs untimed before each run of the candidate: what the candidate
// starts from, and the clearing away of what its last run left.
inline Comparison SideBySide(int rounds, const std::function<void()>& prepare,
                             const std::function<void()>& candidate,
                             const std::function<void()>& baseline) {
    std::vector<double> a, b;
    prepare();  // warm caches for both before timing
    candidate();
    baseline();
    for (int i = 0; i < rounds; ++i) {
        prepare();
        a.push_back(Seconds(candidate));
        b.push_back(Seconds(baseline));
    }
    return {Median(a), Median(b)};
}

inline Comparison SideBySide(int rounds, const std::function<void()>& candidate,
                             const std::function<void()>& baseline) {
    return SideBySide(
        rounds, [] {}, candidate, baseline);
}

inline void Report(const char* what, const Comparison& c, const char* relation, double limit) {
    std::printf("%-58s %10.3f us vs %10.3f us  ratio %8.2f  (%s %.2f)\n", what,
                c.candidateSeconds * 1e6, c.baselineSeconds * 1e6, c.Ratio(), relation, limit);
}

}  // namespace qvl::bench
