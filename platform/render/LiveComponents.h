// The components of one type that take part in drawing the running scene: enabled on active objects.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

// In scene order; empty without an engine or a running scene. Found by walking the scene each time, so the
// answer never lags a change of flags and nothing has to be kept in step.
template <typename T>
std::vector<T*> LiveComponents() {
    Scene* scene = Engine::Exists() ? Engine::Current().GetScenes().Current() : nullptr;
    std::vector<T*> live;
    if (scene == nullptr) {
        return live;
    }
    for (T* component : scene->FindComponents<T>()) {
        if (component->IsActiveAndEnabled()) {
            live.push_back(component);
        }
    }
    return live;
}

}  // namespace platform
