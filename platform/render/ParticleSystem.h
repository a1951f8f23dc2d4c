// Particles for smoke, sparks and impact puffs: emitted in bursts or at a rate, each living a set time.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

// A renderer too: its material is the one the particles are drawn with (the muzzle smoke's "_TintColor").
//
// The simulation runs in game time on the system's frame calls, so the time scale stretches it and 0 freezes
// it, as do Pause and a disabled system. Each frame, in order: live particles age and move, those whose age
// reached their lifetime die, then a playing system emits `emissionRate` per second (fractions carry over to
// the next frame). Particles start at the system's position with `startLifetime`, moving `startSpeed` along
// its forward axis, in world space.
//
// Playing: from Play until Stop, or, for a system that does not loop, until its `duration` has passed and
// its last particle has died. Stop ends emission; particles already out live their time. Emit works whether
// or not the system plays.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 0.0f;
    };

    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Vec4 startColor{1.0f};
    float emissionRate = 10.0f;  // particles per second while playing
    int maxParticles = 1000;     // emissions past this many live particles are dropped
    bool playOnAwake = true;     // plays each time it is enabled

    // Starts, or resumes after Pause. A stopped system starts its cycle from the beginning.
    void Play();
    void Stop();
    // Freezes ageing, movement and emission until Play.
    void Pause();
    // Removes every live particle.
    void Clear();
    // Adds `count` particles at once (count >= 0).
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    int GetParticleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float GetTime() const { return time_; }
    const std::vector<Particle>& GetParticles() const { return particles_; }

    // Around the live particles, each taken as `startSize` across; a point at the system without any.
    Bounds GetBounds() const override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Simulate(float delta);
    void Age(float delta);
    // Emission of a playing system over `delta` seconds, bounded by the end of a cycle that does not loop.
    void EmitOverTime(float delta);

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    double emission_due_ = 0.0;  // particles owed by the rate but not yet whole
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace platform
