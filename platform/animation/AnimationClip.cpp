/*
 * Keeps a clip's curves and its events, and picks out the events that a stretch of playback
 * passes. The constructor sorts the events by time, and CollectEvents relies on that order for its
 * binary searches.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cassert>

namespace platform {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode,
                             std::vector<AnimationCurve> curves, std::vector<AnimationEvent> events)
    : name_(std::move(name)),
      length_(length),
      wrap_mode_(wrapMode),
      curves_(std::move(curves)),
      events_(std::move(events)) {
    assert(length_ > 0.0f && "a clip must last longer than 0 seconds");
    // Stable, so that events sharing a time fire in the order they were authored.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimationClip::CollectEvents(const ClipPass& pass, std::vector<AnimationEvent>& out) const {
    const float low = std::min(pass.from, pass.to);
    const float high = std::max(pass.from, pass.to);
    // Both bounds take in events that lie exactly on an end of the pass; the loop below then
    // decides about the starting end.
    const auto first = std::lower_bound(events_.begin(), events_.end(), low,
                                        [](const AnimationEvent& e, float t) { return e.time < t; });
    const auto last = std::upper_bound(first, events_.end(), high,
                                       [](float t, const AnimationEvent& e) { return t < e.time; });
    const std::size_t begin = out.size();
    for (auto event = first; event != last; ++event) {
        if (event->time != pass.from || pass.include_from) {
            out.push_back(*event);
        }
    }
    // Backward playback meets later events first. A pass from 1.0 to 0.5 without its start, over
    // events at 0.5, 0.8 and 1.0, yields 0.8 and then 0.5. Entries already in the output keep
    // their place.
    if (pass.to < pass.from) {
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
    }
}

}  // namespace platform
