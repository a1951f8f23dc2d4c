/*
 * Plays one clip by moving a clock and a blend weight on each step. Advance moves the fade first,
 * then turns the clock's move into passes through PassesBetween and has the clip collect the
 * events they cover. SetTime, Stop and Advance share from_start_, which decides whether the next
 * pass includes the time it starts from.
 */
#include "platform/animation/AnimationState.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/math/Math.h"

namespace platform {

AnimationState::AnimationState(std::shared_ptr<const AnimationClip> clip) : clip_(std::move(clip)) {
    assert(clip_ != nullptr && "a state needs a clip");
    wrap_mode_ = clip_->GetWrapMode();
}

void AnimationState::SetTime(float seconds) {
    time_ = seconds;
    from_start_ = true;
    finished_ = false;
}

void AnimationState::SetWeight(float weight) {
    weight_ = weight;
    fade_rate_ = 0.0f;
}

void AnimationState::Advance(float delta, std::vector<AnimationEvent>& events) {
    AdvanceFade(delta);
    const float step = delta * speed_;
    // A step that moves nothing leaves from_start_ set, so events at the start time wait for the
    // first step that moves.
    if (!enabled_ || step == 0.0f) {
        return;
    }
    const float length = GetLength();
    float to = time_ + step;
    if (wrap_mode_ == WrapMode::Once) {
        finished_ = step > 0.0f ? to >= length : to <= 0.0f;
        to = std::clamp(to, 0.0f, length);
    }
    for (const ClipPass& pass : PassesBetween(wrap_mode_, length, time_, to, from_start_)) {
        clip_->CollectEvents(pass, events);
    }
    time_ = to;
    from_start_ = false;
}

void AnimationState::FadeTo(float weight, float seconds) {
    fade_target_ = weight;
    // From 1 to 0 over 0.5 s the rate is 2 per second; with no time or no distance the weight is
    // set at once.
    fade_rate_ = seconds > 0.0f ? std::abs(weight - weight_) / seconds : 0.0f;
    if (fade_rate_ == 0.0f) {
        weight_ = weight;
        if (weight == 0.0f) {
            Stop();
        }
    }
}

void AnimationState::Stop() {
    enabled_ = false;
    time_ = 0.0f;
    from_start_ = true;
    finished_ = false;
    fade_rate_ = 0.0f;
}

void AnimationState::AdvanceFade(float delta) {
    if (fade_rate_ == 0.0f) {
        return;
    }
    weight_ = math::MoveTowards(weight_, fade_target_, fade_rate_ * delta);
    if (weight_ == fade_target_) {
        fade_rate_ = 0.0f;
        if (fade_target_ == 0.0f) {
            Stop();
        }
    }
}

}  // namespace platform
