// Timed moves of scene objects to a position: delays, durations and easing in game time.
#pragma once

#include <functional>

#include "platform/math/Math.h"
#include "platform/tween/TweenEase.h"

namespace platform {

class SceneObject;

enum class TweenSpace { World, Local };

// An object has at most one running move. A requested move waits `delay` seconds of game time, then starts
// from wherever the object is at that moment and replaces the object's running move, which ends there
// without its on-complete call; moves still waiting are not affected. So several requests made at once run
// one after another by their delays, each taking over from the one before.
//
// A move reaches exactly `target` after `duration` seconds (at once for 0), then calls `onComplete`. Time
// counts from the request in game time (standing still at time scale 0), also while the object is inactive:
// an inactive object is not moved and catches up when shown. Destroying the object ends its moves without
// their on-complete calls. The moves are driven by a TweenRunner component that the first request attaches
// to the object.
class Tween {
public:
    // A negative duration or delay is taken as 0, with a warning.
    static void MoveTo(SceneObject& object, const Vec3& target, float duration, float delay = 0.0f,
                       TweenSpace space = TweenSpace::World, TweenEase ease = TweenEase::Linear,
                       std::function<void()> onComplete = {});
    // Ends the object's running and waiting moves where the object is, without on-complete calls.
    static void Stop(SceneObject& object);
    // A move of the object is running or waiting.
    static bool IsTweening(const SceneObject& object);
};

}  // namespace platform
