// The clock the benchmarks time with, and how they sum their rounds up.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace qe {
namespace desktop {

// Milliseconds on the steady clock, from no particular start.
inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The middle one of the values (the upper middle one of an even count); 0 for none.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace desktop
} // namespace qe
