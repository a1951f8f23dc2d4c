/*
 * Holds the sorted keys of one animated value and evaluates them at a given time by binary search.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cassert>

namespace platform {

AnimationCurve::AnimationCurve(std::string path, std::string property, std::vector<Keyframe> keys,
                               CurveInterpolation interpolation)
    : path_(std::move(path)),
      property_(std::move(property)),
      keys_(std::move(keys)),
      interpolation_(interpolation) {
    assert(!keys_.empty() && "a curve needs at least one key");
    assert(std::is_sorted(keys_.begin(), keys_.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }) &&
           "a curve's keys must be sorted by time");
}

float AnimationCurve::Evaluate(float time) const {
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // No key lies at or before the time. Past this point there is one, so stepping back from the
    // found key is valid.
    if (next == keys_.begin()) {
        return keys_.front().value;
    }
    const Keyframe& before = *(next - 1);
    if (next == keys_.end() || interpolation_ == CurveInterpolation::Constant) {
        return before.value;
    }
    // The next key is later than the time and the previous one is not, so the divisor is above 0
    // even where keys share a time. Keys (1, 10) and (3, 20) at 1.5 give a blend of 0.25 and a
    // value of 12.5.
    const float blend = (time - before.time) / (next->time - before.time);
    return before.value + (next->value - before.value) * blend;
}

}  // namespace platform
