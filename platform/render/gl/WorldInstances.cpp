#include "platform/render/gl/WorldInstances.h"

#include <epoxy/gl.h>

#include "platform/render/gl/WorldSurface.h"

namespace platform {

WorldInstances::WorldInstances() : texture_(GL_RGBA32F) {}

int WorldInstances::Add(const Mat4& model, const Mat4& normal, const WorldSurface& surface,
                        std::uint32_t lamps) {
    const int place = Count();
    for (int column = 0; column < 4; ++column) {
        texels_.push_back(model[column]);
    }
    // The rest rides in the normal matrix's spare fourth row: the flags (1 lit, 2 additive), then the lamp
    // mask in two 16-bit halves, which a float holds exactly.
    const float spare[3] = {
        (surface.lit ? 1.0f : 0.0f) + (surface.blend == SurfaceBlend::Additive ? 2.0f : 0.0f),
        static_cast<float>(lamps & 0xffffu), static_cast<float>(lamps >> 16u)};
    for (int column = 0; column < 3; ++column) {
        texels_.emplace_back(Vec3(normal[column]), spare[column]);
    }
    texels_.push_back(surface.color);
    return place;
}

void WorldInstances::Upload() {
    if (!texels_.empty()) {
        texture_.Upload(texels_.data(), texels_.size() * sizeof(Vec4), texels_.capacity() * sizeof(Vec4));
    }
}

void WorldInstances::Bind(int unit) const {
    texture_.Bind(unit);
}

}  // namespace platform
