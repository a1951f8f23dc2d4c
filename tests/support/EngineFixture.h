// A running headless engine with one empty scene "Empty", for tests of components.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

class EngineFixture : public testing::Test {
protected:
    EngineFixture() {
        Log::SetEcho(false);
        engine_.GetScenes().Register("Empty", [](Scene&) { return true; });
        engine_.GetScenes().Load("Empty");
        engine_.StepFrames(1);
    }

    Scene& scene() { return engine_.GetScene(); }

    Engine engine_;
};

}  // namespace platform
