/*
 * Packs the lamps tabled in WorldLights into texels for the shader, three to a lamp and in the
 * same order, so that a lamp's bit in a mask also finds its values: place 5 starts at texel 15.
 */
#include "platform/render/gl/WorldLampTable.h"

#include <epoxy/gl.h>

#include "platform/render/gl/WorldLights.h"

namespace platform {

WorldLampTable::WorldLampTable() : texture_(GL_RGBA32F) {}

void WorldLampTable::Upload(const WorldLights& lights) {
    texels_.clear();
    for (int place = 0; place < lights.LampCount(); ++place) {
        const auto slot = static_cast<std::size_t>(place);
        const Vec4& colour = lights.Colors()[slot];
        const Vec4& direction = lights.Directions()[slot];
        texels_.emplace_back(Vec3(lights.Positions()[slot]), colour.w);
        texels_.emplace_back(Vec3(colour), direction.w);
        texels_.emplace_back(Vec3(direction), 0.0f);
    }
    // With no lamps the last camera's texels stay in the texture, but no mask from Reach then
    // names a place.
    if (!texels_.empty()) {
        texture_.Upload(texels_.data(), texels_.size() * sizeof(Vec4),
                        static_cast<std::size_t>(WorldLights::kMaxLamps * kTexelsPerLamp) * sizeof(Vec4));
    }
}

void WorldLampTable::Bind(int unit) const {
    texture_.Bind(unit);
}

}  // namespace platform
