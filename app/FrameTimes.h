// The lengths of the frames of a benchmark run and their percentiles.
#pragma once

#include <string>
#include <vector>

namespace app {

class FrameTimes {
public:
    void Add(double seconds) { samples_.push_back(seconds); }
    std::size_t Count() const { return samples_.size(); }
    // The smallest sample that at least `percent` of the samples do not exceed (nearest rank); 0 when empty.
    double Percentile(double percent) const;
    // One line: the frame count, the mean frame rate and the 50th, 90th, 99th percentiles and the longest
    // frame in milliseconds.
    std::string Report(const std::string& label) const;

private:
    std::vector<double> samples_;
};

}  // namespace app
