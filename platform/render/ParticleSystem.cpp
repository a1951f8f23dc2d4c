/*
 * Moves, ages and emits particles once a frame. OnFrame passes the game-time step to Simulate,
 * which runs Age and then, while playing, EmitOverTime, which turns the rate into a whole count
 * for Emit. Because ageing comes first, a particle emitted this frame is seen at its starting
 * point with age 0.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

namespace platform {

void ParticleSystem::Play() {
    // Only a stopped system starts afresh; for a paused or running one the cycle time and the owed
    // fraction carry on.
    if (!playing_) {
        time_ = 0.0f;
        emission_due_ = 0.0;
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::Pause() {
    paused_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    assert(count >= 0 && "ParticleSystem::Emit needs a count of 0 or more");
    const Transform& transform = GetTransform();
    // Lowering maxParticles below the live count gives a room of 0, not a negative one, and
    // removes no particles.
    const int room = std::max(0, maxParticles - GetParticleCount());
    for (int i = 0; i < std::min(count, room); ++i) {
        particles_.push_back(
            {transform.GetPosition(), transform.Forward() * startSpeed, 0.0f, startLifetime});
    }
}

Bounds ParticleSystem::GetBounds() const {
    if (particles_.empty()) {
        return {GetTransform().GetPosition(), Vec3(0.0f)};
    }
    Bounds bounds{particles_.front().position, Vec3(0.0f)};
    for (const Particle& particle : particles_) {
        bounds.Encapsulate(particle.position);
    }
    // Encapsulate took in the centres only, so half a particle's size is added on each side; a
    // negative size counts by its magnitude.
    bounds.extents += Vec3(std::abs(startSize) * 0.5f);
    return bounds;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnFrame() {
    if (!paused_) {
        Simulate(Time::Delta());
    }
}

void ParticleSystem::Simulate(float delta) {
    Age(delta);
    if (!playing_) {
        return;
    }
    EmitOverTime(delta);
    const bool cycleOver = !looping && time_ >= duration;
    // After its duration the system emits nothing more but still counts as playing until the last
    // particle is gone.
    if (cycleOver && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::Age(float delta) {
    for (Particle& particle : particles_) {
        particle.age += delta;
        particle.position += particle.velocity * delta;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitOverTime(float delta) {
    // Without looping only the rest of the cycle emits: at 4.75 of 5 seconds a 0.5 second step
    // counts as 0.25, which at a rate of 10 owes 2.5 particles.
    const float emitting = looping ? delta : std::clamp(duration - time_, 0.0f, delta);
    // The test for a positive duration keeps fmod from dividing by zero, which would turn the time
    // into NaN.
    time_ = looping ? (duration > 0.0f ? std::fmod(time_ + delta, duration) : 0.0f)
                    : std::min(time_ + delta, duration);
    emission_due_ += static_cast<double>(std::max(emissionRate, 0.0f)) * emitting;
    // The fraction stays owed: at 0.625 particles a frame the first frame emits none, and the
    // second reaches 1.25, emits one and keeps 0.25.
    const double whole = std::floor(emission_due_);
    emission_due_ -= whole;
    // Bounded before the conversion: a huge rate must not overflow the count.
    Emit(static_cast<int>(std::min(whole, static_cast<double>(std::max(maxParticles, 0)))));
}

}  // namespace platform
