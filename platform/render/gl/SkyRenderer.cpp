/*
 * Turns a sky material into three colours and paints them as a vertical gradient wherever the
 * depth buffer still lets the far plane through. Each Draw resolves the colours again, passes them
 * to the shader with an inverse camera matrix, and lets the fragment shader turn each pixel back
 * into a viewing direction whose height picks the colour.
 */
#include "platform/render/gl/SkyRenderer.h"

#include <epoxy/gl.h>

#include "platform/render/Material.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/WorldShaders.h"

namespace platform {
namespace {

constexpr const char* kVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the viewport, on the far plane: the depth test leaves it only where the world
    // drew nothing.
    vNdc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// `up` is the sine of the pixel's elevation: the zenith colour is reached at 0.6, about 37 degrees
// up, and the ground colour at 0.08, under 5 degrees down. Both branches give uHorizon at 0, so no
// seam shows.
constexpr const char* kFragment = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    float up = normalize(far.xyz / far.w).y;
    vec3 colour = up >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.6, up))
                            : mix(uHorizon, uGround, smoothstep(0.0, 0.08, -up));
    fragColor = vec4(colour, 1.0);
}
)";

Vec3 ColourOr(const Material& sky, std::string_view property, const Vec3& fallback) {
    return sky.HasProperty(property) ? Vec3(sky.GetColor(property)) : fallback;
}

}  // namespace

SkyGradient SkyGradient::Of(const Material& sky) {
    SkyGradient gradient;
    // Each colour falls back on one already resolved, so this order matters: with only "_SkyColor"
    // set to (0.4, 0.6, 1.0), the horizon is the same and the ground is (0.2, 0.3, 0.5).
    gradient.zenith = ColourOr(sky, "_SkyColor", ColourOr(sky, Material::kMainColor, Vec3(1.0f)));
    gradient.horizon = ColourOr(sky, "_HorizonColor", gradient.zenith);
    gradient.ground = ColourOr(sky, "_GroundColor", gradient.horizon * 0.5f);
    return gradient;
}

SkyRenderer::SkyRenderer() : program_(BuildWorldProgram("sky", kVertex, kFragment)) {
    glGenVertexArrays(1, &vertex_array_);
}

SkyRenderer::~SkyRenderer() {
    glDeleteVertexArrays(1, &vertex_array_);
}

void SkyRenderer::Draw(const Material& sky, const Mat4& view, const Mat4& projection) {
    const SkyGradient gradient = SkyGradient::Of(sky);
    program_->Use();
    // Taking the mat3 drops the camera's translation, so an unprojected point is already a
    // direction from the eye; with the translation kept, the gradient would shift as the camera
    // moves.
    program_->Set("uInverseViewProjection", glm::inverse(projection * Mat4(glm::mat3(view))));
    program_->Set("uZenith", gradient.zenith);
    program_->Set("uHorizon", gradient.horizon);
    program_->Set("uGround", gradient.ground);
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth is exactly 1, equal to a buffer cleared to 1, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    // This and the states below stay set after Draw; while the depth mask is off, glClear leaves
    // depth untouched too.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertex_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace platform
