/*
 * Runs the program one frame at a time. StepFrames, StepSeconds and RunRealtime choose the length
 * and number of frames, and they go through Frame, which works on the clock, systems, scheduler
 * and scene in a fixed order. A global pointer, set by the constructor and cleared last by the
 * destructor, lets game code reach the instance.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "platform/core/Random.h"

namespace platform {
namespace {

Engine* g_current = nullptr;

}  // namespace

// scheduler_ is built from clock_, so clock_ must stay declared before it in the class.
Engine::Engine(EngineOptions options) : options_(options), scheduler_(clock_) {
    assert(g_current == nullptr && "only one Engine may exist at a time");
    g_current = this;
    Random::Seed(options_.random_seed);
    scenes_.SetCallbacks(
        [this](Scene& scene) {
            for (EngineSystem* system : systems_) {
                system->SceneUnloading(scene);
            }
        },
        [this](Scene& scene) {
            clock_.MarkSceneLoaded();
            for (EngineSystem* system : systems_) {
                system->SceneStarted(scene);
            }
        });
}

Engine::~Engine() {
    // Components' OnDisable and OnDestroy still reach the engine, so tear the scene down first.
    scenes_.UnloadCurrent();
    scheduler_.Clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current != nullptr && "no Engine exists");
    return *g_current;
}

bool Engine::Exists() {
    return g_current != nullptr;
}

Scene& Engine::GetScene() {
    assert(scenes_.Current() != nullptr && "no scene is running");
    return *scenes_.Current();
}

void Engine::Frame(float unscaledDelta) {
    if (suspended_) {
        clock_.BeginSuspendedFrame(unscaledDelta);
        for (EngineSystem* system : systems_) {
            system->BeginFrame();
        }
        for (EngineSystem* system : systems_) {
            system->EndFrame();
        }
        // Returning here also skips ApplyPending, so a scene switch requested while suspended
        // waits for a normal frame.
        return;
    }
    clock_.BeginFrame(unscaledDelta);
    for (EngineSystem* system : systems_) {
        system->BeginFrame();
    }
    Scene* scene = scenes_.Current();
    if (scene != nullptr) {
        scene->RunFirstFrameCalls();
    }
    scheduler_.Run();
    RunPhysicsSteps(scene);
    if (scene != nullptr) {
        scene->RunFrame();
        scene->RunLateFrame();
        scene->FlushDestroyed();
    }
    scenes_.ApplyPending();
    for (EngineSystem* system : systems_) {
        system->EndFrame();
    }
}

void Engine::RunPhysicsSteps(Scene* scene) {
    // Catches up in whole steps, so a long frame runs several and a short one may run none. The
    // 1e-6 absorbs rounding: with a step of 0.02, physics at 0.98 and game time at 0.9999995, the
    // step still runs.
    while (clock_.PhysicsTime() + Clock::kPhysicsStep <= clock_.GameTime() + 1e-6) {
        clock_.AdvancePhysics();
        if (scene != nullptr) {
            scene->RunPhysicsStep();
        }
        for (EngineSystem* system : systems_) {
            system->PhysicsStep(Clock::kPhysicsStep);
        }
    }
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !quit_requested_; ++i) {
        Frame(options_.frame_step);
    }
}

void Engine::StepSeconds(float seconds) {
    // Rounds up, less a small tolerance. At 1/60 s per frame, 0.51 s is 30.6 and gives 31 frames,
    // while 0.5 s gives 30 even if the division yields 30.00001.
    StepFrames(static_cast<int>(std::ceil(seconds / options_.frame_step - 1e-4f)));
}

void Engine::RunRealtime(const std::function<bool()>& keepRunning) {
    using Steady = std::chrono::steady_clock;
    Steady::time_point last = Steady::now();
    while (!quit_requested_ && keepRunning()) {
        const Steady::time_point now = Steady::now();
        Frame(std::chrono::duration<float>(now - last).count());
        // Keeps the time read before Frame, so the frame's own duration counts in the next delta.
        last = now;
    }
}

void Engine::AddSystem(EngineSystem& system) {
    systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    // Does nothing for an unregistered system. Must not be called from a system's callback,
    // because Frame is then iterating over systems_.
    std::erase(systems_, &system);
}

}  // namespace platform
