// An authored animation: curves over time for an object and its descendants, plus timed events.
#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/WrapMode.h"

namespace platform {

// Immutable once made; the states of every Animation that holds it share one instance.
class AnimationClip {
public:
    // `length` must be above 0 (ClipFile checks content first); events may come in any order.
    AnimationClip(std::string name, float length, WrapMode wrapMode, std::vector<AnimationCurve> curves,
                  std::vector<AnimationEvent> events);

    const std::string& GetName() const { return name_; }
    float GetLength() const { return length_; }
    // The mode a state of this clip starts with.
    WrapMode GetWrapMode() const { return wrap_mode_; }
    const std::vector<AnimationCurve>& GetCurves() const { return curves_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& GetEvents() const { return events_; }

    // Appends copies of the events that `pass` covers (see ClipPass), in the order playback meets them.
    // Copies, because a receiver may drop the clip before the next event is delivered.
    void CollectEvents(const ClipPass& pass, std::vector<AnimationEvent>& out) const;

private:
    std::string name_;
    float length_;
    WrapMode wrap_mode_;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace platform
