#include "platform/render/gl/WorldLampTiles.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/gl/WorldLights.h"

namespace platform {
namespace {

// A reach whose centre lies less than this many ranges in front of the eye is taken to cover the whole
// view: close to the eye the outline's bounds grow without limit.
constexpr float kFullyInFront = 1.01f;

}  // namespace

WorldLampTiles::WorldLampTiles() : texture_(GL_R32UI) {}

void WorldLampTiles::Build(const WorldLights& lights, const Mat4& view, const Vec2& tangents,
                           glm::ivec2 extent) {
    columns_ = (extent.x + kTileSize - 1) / kTileSize;
    rows_ = (extent.y + kTileSize - 1) / kTileSize;
    masks_.assign(static_cast<std::size_t>(columns_ * rows_), 0u);
    for (int place = 0; place < lights.LampCount(); ++place) {
        const auto slot = static_cast<std::size_t>(place);
        glm::ivec2 from;
        glm::ivec2 to;
        if (!Cover(Vec3(lights.Positions()[slot]), lights.Colors()[slot].w, view, tangents, extent, from,
                   to)) {
            continue;
        }
        const std::uint32_t bit = 1u << static_cast<unsigned>(place);
        for (int row = from.y; row <= to.y; ++row) {
            std::uint32_t* line = &masks_[static_cast<std::size_t>(row * columns_)];
            for (int column = from.x; column <= to.x; ++column) {
                line[column] |= bit;
            }
        }
    }
    texture_.Upload(masks_.data(), masks_.size() * sizeof(std::uint32_t),
                    masks_.capacity() * sizeof(std::uint32_t));
}

bool WorldLampTiles::Cover(const Vec3& position, float range, const Mat4& view, const Vec2& tangents,
                           glm::ivec2 extent, glm::ivec2& from, glm::ivec2& to) const {
    const Vec3 center(view * Vec4(position, 1.0f));
    if (center.z + range <= 0.0f) {
        return false;  // all behind the eye
    }
    const glm::ivec2 last(columns_ - 1, rows_ - 1);
    if (center.z <= range * kFullyInFront) {
        from = glm::ivec2(0);  // the reach comes near the eye: its outline may take any part of the view
        to = last;
        return true;
    }
    // Per screen axis, the two planes through the eye that touch the sphere bound its outline: their slopes
    // m solve (a - m z)^2 = r^2 (1 + m^2) for the centre's a (x or y) and z.
    const float depthSquared = center.z * center.z - range * range;
    Vec2 lowest;
    Vec2 highest;
    for (int axis = 0; axis < 2; ++axis) {
        const float side = center[axis];
        const float spread = range * std::sqrt(side * side + depthSquared);
        lowest[axis] = (side * center.z - spread) / depthSquared / tangents[axis];
        highest[axis] = (side * center.z + spread) / depthSquared / tangents[axis];
    }
    const Vec2 size(extent);
    lowest = (lowest * 0.5f + 0.5f) * size;
    highest = (highest * 0.5f + 0.5f) * size;
    if (highest.x < 0.0f || highest.y < 0.0f || lowest.x >= size.x || lowest.y >= size.y) {
        return false;
    }
    from = glm::clamp(glm::ivec2(glm::floor(lowest / static_cast<float>(kTileSize))), glm::ivec2(0), last);
    to = glm::clamp(glm::ivec2(glm::floor(highest / static_cast<float>(kTileSize))), glm::ivec2(0), last);
    return true;
}

std::uint32_t WorldLampTiles::MaskAt(int column, int row) const {
    return masks_[static_cast<std::size_t>(row * columns_ + column)];
}

void WorldLampTiles::Bind(int unit) const {
    texture_.Bind(unit);
}

}  // namespace platform
