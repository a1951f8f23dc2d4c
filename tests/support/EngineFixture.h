// A running headless engine with one empty scene "Empty", for tests of components; the process-wide state is
// fresh before it starts and put back after it is gone (see CleanProcessState.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tests/support/CleanProcessState.h"

namespace platform {

class EngineFixture : public testing_support::CleanProcessTest {
protected:
    EngineFixture() {
        Log::SetEcho(false);
        engine_.GetScenes().Register("Empty", [](Scene&) { return true; });
        engine_.GetScenes().Load("Empty");
        engine_.StepFrames(1);
    }

    Scene& scene() { return engine_.GetScene(); }
    // The object at `path` of the running scene; a missing one fails the test.
    SceneObject& At(const std::string& path) {
        SceneObject* object = scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // The component of type T on the object at `path`; a missing one fails the test.
    template <typename T>
    T& Get(const std::string& path) {
        T* component = At(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    Engine engine_;
};

}  // namespace platform
