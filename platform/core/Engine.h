// The engine context: clocks, scheduler, scenes and platform systems, and the frame that drives them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"

namespace platform {

// A platform backend that takes part in the frame (input devices, audio device, physics world, renderer).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                 // after the clocks advanced, before any game code
    virtual void PhysicsStep(float /*step*/) {}  // after the components' physics step
    virtual void EndFrame() {}                   // after destruction and scene switches: draw, present
    virtual void SceneUnloading(Scene& /*scene*/) {}
    virtual void SceneStarted(Scene& /*scene*/) {}
};

struct EngineOptions {
    float frame_step = 1.0f / 60.0f;  // simulated frame length of headless runs
    std::uint32_t random_seed = 12345u;
};

// Exactly one Engine exists at a time; game code reaches it through Engine::Current() (or the Time and
// Random facades). It is the one context object of the core.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // One frame of `unscaledDelta` real seconds:
    //   advance the clocks → systems' BeginFrame (input, audio clock) → first-frame calls → routines and
    //   timed calls → physics steps due (components, then systems) → per-frame → late per-frame →
    //   deferred destruction → scene switch → systems' EndFrame (render).
    void Frame(float unscaledDelta);
    // Headless: frames of the fixed simulated step.
    void StepFrames(int frames);
    // Headless: as many fixed-step frames as it takes to cover `seconds` of real time.
    void StepSeconds(float seconds);
    // Desktop: real-time frames until `keepRunning` answers false or a quit was requested.
    void RunRealtime(const std::function<bool()>& keepRunning);
    void RequestQuit() { quit_requested_ = true; }
    // While suspended (a full-screen video plays), frames advance the real-time clock and run the systems,
    // but no game code runs and game time stands still.
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    bool IsSuspended() const { return suspended_; }
    bool IsQuitRequested() const { return quit_requested_; }

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    Scheduler& GetScheduler() { return scheduler_; }
    SceneManager& GetScenes() { return scenes_; }
    // The running scene; asserts when there is none.
    Scene& GetScene();
    float GetFrameStep() const { return options_.frame_step; }

    // Systems are not owned; they must outlive their registration.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

private:
    void RunPhysicsSteps(Scene* scene);

    EngineOptions options_;
    Clock clock_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::vector<EngineSystem*> systems_;
    bool quit_requested_ = false;
    bool suspended_ = false;
};

}  // namespace platform
