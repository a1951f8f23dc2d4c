/*
 * Reduces a material to a WorldSurface from its shader name and one colour, worked out afresh on
 * each call with no state kept here.
 */
#include "platform/render/gl/WorldSurface.h"

#include <string_view>

#include "platform/render/Material.h"

namespace platform {
namespace {

constexpr std::string_view kTintColor = "_TintColor";

}  // namespace

WorldSurface WorldSurface::Of(const Material* material) {
    WorldSurface surface;
    if (material == nullptr) {
        return surface;
    }
    const std::string_view shader = material->GetShader();
    // Matches anywhere in the name and case-sensitively, while the other shader tests below want a
    // prefix or, for "Skybox", the whole name.
    const bool additive = shader.find("Additive") != std::string_view::npos;
    const bool particleLike = shader.starts_with("Particles") || additive;
    surface.lit = !(particleLike || shader.starts_with("Unlit") || shader == "Skybox");

    // HasProperty first: GetColor warns about a colour the material lacks, and this runs every frame.
    const std::string_view first = particleLike ? kTintColor : Material::kMainColor;
    const std::string_view second = particleLike ? Material::kMainColor : kTintColor;
    if (material->HasProperty(first)) {
        surface.color = material->GetColor(first);
    } else if (material->HasProperty(second)) {
        surface.color = material->GetColor(second);
    }
    // Additive is tested first, so its alpha never changes the mode; otherwise alpha 0.5 gives
    // Alpha and 1.0 gives Opaque, whatever the shader.
    surface.blend = additive                 ? SurfaceBlend::Additive
                    : surface.color.w < 1.0f ? SurfaceBlend::Alpha
                                             : SurfaceBlend::Opaque;
    return surface;
}

}  // namespace platform
