/*
 * Adds up frame times until they fill kWindow, then moves at most one entry along kSteps by their
 * median and starts a new window; a median between 10 ms and the 16.7 ms budget holds the step, so
 * the scale does not swing back and forth.
 */
#include "platform/render/AdaptiveRenderScale.h"

#include <algorithm>

namespace platform {

float AdaptiveRenderScale::AddFrame(float seconds) {
    frames_.push_back(seconds);
    elapsed_ += seconds;
    if (elapsed_ < kWindow) {
        return Share();
    }
    const float median = Median();
    constexpr int kLowest = static_cast<int>(kSteps.size()) - 1;
    if (median > kBudget && step_ < kLowest) {
        ++step_;
    } else if (median < kBudget * kRoom && step_ > 0) {
        --step_;
    }
    frames_.clear();
    elapsed_ = 0.0f;
    return Share();
}

void AdaptiveRenderScale::Reset() {
    step_ = 0;
    elapsed_ = 0.0f;
    frames_.clear();
}

// Needs at least one frame, which AddFrame has just pushed. It reorders frames_, so the arrival
// order is lost; an even count gives the upper of the two middle values.
float AdaptiveRenderScale::Median() {
    const auto middle = frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() / 2);
    std::nth_element(frames_.begin(), middle, frames_.end());
    return *middle;
}

}  // namespace platform
