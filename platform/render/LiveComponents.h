// The components of one type that take part in drawing the running scene: enabled on active objects.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

// In scene order; empty without an engine or a running scene. The scene's list of the type (Scene::FindLive),
// so the answer never lags a change of flags and the tree is not walked while nothing changed.
template <typename T>
std::vector<T*> LiveComponents() {
    Scene* scene = Engine::Exists() ? Engine::Current().GetScenes().Current() : nullptr;
    return scene != nullptr ? scene->FindLive<T>() : std::vector<T*>{};
}

}  // namespace platform
