// A scene's own sky, ambient light and fog, as its scene file gives them.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class Material;

// Writes every value into RenderSettings each time it is enabled: a scene that carries one starts with its
// values, a scene without one with the defaults (RenderWorld resets them as the previous scene unloads).
// Later changes by the game are not copied back here.
class SceneRenderSettings : public Component {
public:
    std::shared_ptr<Material> skybox;
    Vec4 ambientLight = RenderSettings::kDefaultAmbientLight;
    bool fog = false;
    Vec4 fogColor = RenderSettings::kDefaultFogColor;
    float fogDensity = RenderSettings::kDefaultFogDensity;

protected:
    void OnEnable() override;
};

}  // namespace platform
