// The playback of one clip inside an Animation component: time, speed, weight, layer and wrap mode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

// Made and owned by an Animation (one per clip it holds), reached by the clip's name. The time runs on
// without bound for every wrap mode but Once (a looping state's normalized time grows past 1; a
// clamp-forever state's time runs past the clip's length while it holds the last frame), so the time also
// tells how far playback has gone. Setting the time makes the next step cover the events at the new time
// too, as if playback started there.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationClip> clip);

    const std::string& GetName() const { return clip_->GetName(); }
    const AnimationClip& GetClip() const { return *clip_; }
    float GetLength() const { return clip_->GetLength(); }

    float GetTime() const { return time_; }
    void SetTime(float seconds);
    // The time in clip lengths: 0 at the start, 1 at the end.
    float GetNormalizedTime() const { return time_ / GetLength(); }
    void SetNormalizedTime(float normalized) { SetTime(normalized * GetLength()); }
    // 1 plays forwards at the clip's pace, negative values play backwards, 0 holds.
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Share in the blend of its layer; setting it ends a fade under way.
    float GetWeight() const { return weight_; }
    void SetWeight(float weight);
    // Higher layers override lower ones where they have weight. 0 by default.
    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Enabled means playing. Disabling holds the state where it is (Animation::Stop also rewinds it).
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // The clip's mode unless set here.
    WrapMode GetWrapMode() const { return wrap_mode_; }
    void SetWrapMode(WrapMode mode) { wrap_mode_ = mode; }

private:
    friend class Animation;

    // One step of `delta` seconds of game time: the fade moves by `delta`, the time by `delta` × speed.
    // Appends the events the time passes. A Once state that reaches an end is marked finished.
    void Advance(float delta, std::vector<AnimationEvent>& events);
    // Moves the weight from where it stands to `weight` over `seconds` of game time; a state faded to 0
    // stops.
    void FadeTo(float weight, float seconds);
    // Stopped: disabled and rewound, fade ended.
    void Stop();
    bool IsFinished() const { return finished_; }
    // The clip time the state shows now.
    float SampleTime() const { return WrapTime(wrap_mode_, time_, GetLength()); }
    void AdvanceFade(float delta);

    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 1.0f;
    int layer_ = 0;
    bool enabled_ = false;
    WrapMode wrap_mode_ = WrapMode::Once;
    bool from_start_ = true;  // the next step covers the events at the current time as well
    bool finished_ = false;   // a Once state at its end, to stop once its last pose is shown
    float fade_target_ = 1.0f;
    float fade_rate_ = 0.0f;           // weight per second toward fade_target_; 0 when no fade is under way
    std::vector<int> curve_channels_;  // per curve, the Animation's channel it drives (-1: none)
    bool bound_ = false;               // curve_channels_ has been filled
};

}  // namespace platform
