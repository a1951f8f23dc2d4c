/*
 * Advances the engine's clocks by one frame at a time and gives game code static access to them. A
 * frame goes through either BeginFrame or BeginSuspendedFrame; the Time functions then read the
 * results from the current engine's Clock.
 */
#include "platform/core/Clock.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

// The delta is clamped before scaling: a 1 s stall at time scale 0.5 moves real time by 1/3 s and
// game time by 1/6 s. A negative delta counts as 0.
void Clock::BeginFrame(float unscaledDelta) {
    unscaled_delta_ = std::clamp(unscaledDelta, 0.0f, kMaxFrameDelta);
    delta_ = unscaled_delta_ * time_scale_;
    real_time_ += unscaled_delta_;
    game_time_ += delta_;
    fallback_audio_time_ += unscaled_delta_;
    // Exponential moving average, seeded by the first frame so it does not ramp up from zero.
    smooth_delta_ = frame_count_ == 0 ? delta_ : smooth_delta_ + (delta_ - smooth_delta_) * 0.2f;
    ++frame_count_;
}

// The smoothed delta keeps its last value, so a suspension does not drag it towards zero.
void Clock::BeginSuspendedFrame(float unscaledDelta) {
    unscaled_delta_ = std::clamp(unscaledDelta, 0.0f, kMaxFrameDelta);
    delta_ = 0.0f;
    real_time_ += unscaled_delta_;
    fallback_audio_time_ += unscaled_delta_;
    ++frame_count_;
}

void Clock::SetTimeScale(float scale) {
    time_scale_ = std::max(0.0f, scale);
}

// The fallback accumulates even while a device clock is set, so it is current if the source is
// later cleared with null.
double Clock::AudioTime() const {
    return audio_ != nullptr ? audio_->AudioTime() : fallback_audio_time_;
}

namespace {
// Looked up on each call, so the answer follows whichever engine is current.
const Clock& CurrentClock() {
    return Engine::Current().GetClock();
}
}  // namespace

float Time::Now() {
    return static_cast<float>(CurrentClock().GameTime());
}
float Time::Delta() {
    return CurrentClock().Delta();
}
float Time::RealNow() {
    return static_cast<float>(CurrentClock().RealTime());
}
float Time::UnscaledDelta() {
    return CurrentClock().UnscaledDelta();
}
float Time::SmoothDelta() {
    return CurrentClock().SmoothDelta();
}
float Time::Scale() {
    return CurrentClock().TimeScale();
}
void Time::SetScale(float scale) {
    Engine::Current().GetClock().SetTimeScale(scale);
}
float Time::SinceSceneLoaded() {
    return static_cast<float>(CurrentClock().SinceSceneLoaded());
}
double Time::AudioNow() {
    return CurrentClock().AudioTime();
}
std::uint64_t Time::FrameCount() {
    return CurrentClock().FrameCount();
}

}  // namespace platform
