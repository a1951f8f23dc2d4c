/*
 * Copies this component's five values into the shared RenderSettings on enabling, replacing
 * whatever was set there before.
 */
#include "platform/render/SceneRenderSettings.h"

namespace platform {

void SceneRenderSettings::OnEnable() {
    RenderSettings::SetSkybox(skybox);
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetFogEnabled(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
}

}  // namespace platform
