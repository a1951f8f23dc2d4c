// The scene's sky, ambient light and fog: what the renderer lights and backs every camera with.
#pragma once

#include <memory>

#include "platform/math/Math.h"

namespace platform {

class Material;

// NOTE: process-wide, as there is one running scene and the game sets these from anywhere (the gameplay
// manager's day and night). They belong to that scene all the same: the RenderWorld puts them back to the
// defaults whenever a scene unloads, and a scene's SceneRenderSettings sets them as it is enabled.
class RenderSettings {
public:
    static inline const Vec4 kDefaultAmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
    static inline const Vec4 kDefaultFogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr float kDefaultFogDensity = 0.01f;

    // The sky material ("Skybox" shader) drawn behind cameras that clear to the sky; null for none, when such
    // cameras clear to their background colour.
    static const std::shared_ptr<Material>& GetSkybox();
    static void SetSkybox(std::shared_ptr<Material> sky);
    static Vec4 GetAmbientLight();
    static void SetAmbientLight(const Vec4& colour);
    // Exponential fog: the share of a surface's colour left at distance d is exp(-density × d).
    static bool IsFogEnabled();
    static void SetFogEnabled(bool enabled);
    static Vec4 GetFogColor();
    static void SetFogColor(const Vec4& colour);
    static float GetFogDensity();
    static void SetFogDensity(float density);

    // No sky, the default ambient light, no fog.
    static void Reset();
};

}  // namespace platform
