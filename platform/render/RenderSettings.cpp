/*
 * Keeps all the settings in one struct behind a function, with the getters and setters reading and
 * writing it directly. Values are stored as given, without clamping.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Material.h"

namespace platform {
namespace {

// The initialisers here are the only list of defaults: they serve both the first use and Reset.
struct Settings {
    std::shared_ptr<Material> skybox;
    Vec4 ambient_light = RenderSettings::kDefaultAmbientLight;
    bool fog = false;
    Vec4 fog_color = RenderSettings::kDefaultFogColor;
    float fog_density = RenderSettings::kDefaultFogDensity;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

}  // namespace

// Refers to the stored pointer itself, so a later SetSkybox or Reset shows through it; copy it to
// keep the material.
const std::shared_ptr<Material>& RenderSettings::GetSkybox() {
    return Current().skybox;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) {
    Current().skybox = std::move(sky);
}

Vec4 RenderSettings::GetAmbientLight() {
    return Current().ambient_light;
}

void RenderSettings::SetAmbientLight(const Vec4& colour) {
    Current().ambient_light = colour;
}

bool RenderSettings::IsFogEnabled() {
    return Current().fog;
}

void RenderSettings::SetFogEnabled(bool enabled) {
    Current().fog = enabled;
}

Vec4 RenderSettings::GetFogColor() {
    return Current().fog_color;
}

void RenderSettings::SetFogColor(const Vec4& colour) {
    Current().fog_color = colour;
}

float RenderSettings::GetFogDensity() {
    return Current().fog_density;
}

void RenderSettings::SetFogDensity(float density) {
    Current().fog_density = density;
}

void RenderSettings::Reset() {
    // Replaces the whole struct, which also lets go of the sky material, so a setting added to it
    // is reset with no change here.
    Current() = Settings{};
}

}  // namespace platform
