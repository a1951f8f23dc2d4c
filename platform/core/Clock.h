// The engine's clocks: game time (scaled), real time, the smoothed frame time and the audio clock.
#pragma once

#include <cstdint>

namespace platform {

// The audio device's clock: seconds of audio the device has consumed. It runs with the device, not with the
// time scale.
class AudioClockSource {
public:
    virtual ~AudioClockSource() = default;
    virtual double AudioTime() const = 0;
};

// Advanced once per frame by the Engine. Game time moves by the frame's real delta times the time scale.
class Clock {
public:
    static constexpr float kPhysicsStep = 0.02f;       // seconds of game time per physics step
    static constexpr float kMaxFrameDelta = 1.0f / 3;  // a longer frame (a stall) counts as this long

    void BeginFrame(float unscaledDelta);
    // A frame of a suspended game: real time passes, game time does not.
    void BeginSuspendedFrame(float unscaledDelta);
    void MarkSceneLoaded() { scene_loaded_at_ = game_time_; }

    double GameTime() const { return game_time_; }
    float Delta() const { return delta_; }
    double RealTime() const { return real_time_; }
    float UnscaledDelta() const { return unscaled_delta_; }
    float SmoothDelta() const { return smooth_delta_; }
    float TimeScale() const { return time_scale_; }
    // Negative values are taken as 0.
    void SetTimeScale(float scale);
    double SinceSceneLoaded() const { return game_time_ - scene_loaded_at_; }
    std::uint64_t FrameCount() const { return frame_count_; }
    double AudioTime() const;
    void SetAudioClock(const AudioClockSource* source) { audio_ = source; }

    // Game time consumed by physics steps so far; steps are due while it lags GameTime by a whole step.
    double PhysicsTime() const { return physics_time_; }
    void AdvancePhysics() { physics_time_ += kPhysicsStep; }

private:
    double game_time_ = 0.0;
    double real_time_ = 0.0;
    double scene_loaded_at_ = 0.0;
    double physics_time_ = 0.0;
    float delta_ = 0.0f;
    float unscaled_delta_ = 0.0f;
    float smooth_delta_ = 0.0f;
    float time_scale_ = 1.0f;
    std::uint64_t frame_count_ = 0;
    const AudioClockSource* audio_ = nullptr;
    double fallback_audio_time_ = 0.0;  // real time, until an audio device provides its clock
};

// Static access to the running engine's clocks, for game code.
class Time {
public:
    static float Now();  // game time in seconds
    static float Delta();
    static float RealNow();
    static float UnscaledDelta();
    static float SmoothDelta();
    static float Scale();
    static void SetScale(float scale);
    static float SinceSceneLoaded();
    static double AudioNow();
    static std::uint64_t FrameCount();
    static constexpr float PhysicsStep() { return Clock::kPhysicsStep; }
};

}  // namespace platform
