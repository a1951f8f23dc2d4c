/*
 * Ranks a sorted copy of the recorded frame lengths and sums them up in one line of text.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace app {

double FrameTimes::Percentile(double percent) const {
    if (samples_.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // The rank counts from 1: the 50th percentile of five samples gives ceil(2.5) = 3, so index 2.
    // The clamp lets 0 percent pick the smallest.
    const auto rank =
        static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string FrameTimes::Report(const std::string& label) const {
    const double total = std::accumulate(samples_.begin(), samples_.end(), 0.0);
    // Frames of 10 ms and 30 ms give 2 / 0.04 = 50 fps.
    const double fps = total > 0.0 ? static_cast<double>(samples_.size()) / total : 0.0;
    char line[256];
    std::snprintf(line, sizeof line, "%s: %zu frames, %.1f fps, frame ms p50 %.2f p90 %.2f p99 %.2f max %.2f",
                  label.c_str(), samples_.size(), fps, Percentile(50) * 1e3, Percentile(90) * 1e3,
                  Percentile(99) * 1e3, Percentile(100) * 1e3);
    return line;
}

}  // namespace app
