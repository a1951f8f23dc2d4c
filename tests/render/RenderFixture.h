// A running headless engine with one empty scene, on frames of 1/64 s so that game time adds up exactly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/support/CleanProcessState.h"

namespace platform {

class RenderFixture : public testing_support::CleanProcessTest {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    RenderFixture() : engine_(EngineOptions{kFrame, 12345u}) {
        Log::SetEcho(false);
        engine_.GetScenes().Register("Empty", [](Scene&) { return true; });
        engine_.GetScenes().Load("Empty");
        engine_.StepFrames(1);
    }

    Scene& scene() { return engine_.GetScene(); }

    // A new object at the root carrying a new T.
    template <typename T>
    T& Add(const std::string& name) {
        return scene().CreateObject(name).AddComponent<T>();
    }

    Engine engine_;
};

}  // namespace platform
