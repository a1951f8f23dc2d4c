/*
 * Starts, stops and queries timed moves of scene objects. The state lives in a TweenRunner
 * component on each object: MoveTo attaches one on first use, while Stop and IsTweening treat a
 * missing runner as nothing to do.
 */
#include "platform/tween/Tween.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace platform {
namespace {

float NotNegative(float seconds, const char* what, const SceneObject& object) {
    // A NaN fails this test as well, so it is also logged and becomes 0.
    if (seconds >= 0.0f) {
        return seconds;
    }
    Log::Warning("tween: move of '" + object.GetPath() + "' asks for a " + what + " of " +
                 std::to_string(seconds) + " s; it takes 0");
    return 0.0f;
}

}  // namespace

void Tween::MoveTo(SceneObject& object, const Vec3& target, float duration, float delay, TweenSpace space,
                   TweenEase ease, std::function<void()> onComplete) {
    TweenRunner* runner = object.GetComponent<TweenRunner>();
    if (runner == nullptr) {
        runner = &object.AddComponent<TweenRunner>();
    }
    const double now = Engine::Current().GetClock().GameTime();
    // The delay becomes an absolute start on the game clock: at time 10 a delay of 0.5 starts the
    // move at 10.5.
    runner->Add({target, now + NotNegative(delay, "delay", object), NotNegative(duration, "duration", object),
                 space, ease, std::move(onComplete)});
}

void Tween::Stop(SceneObject& object) {
    if (TweenRunner* runner = object.GetComponent<TweenRunner>()) {
        runner->Clear();
    }
}

bool Tween::IsTweening(const SceneObject& object) {
    const TweenRunner* runner = object.GetComponent<TweenRunner>();
    return runner != nullptr && runner->IsBusy();
}

}  // namespace platform
