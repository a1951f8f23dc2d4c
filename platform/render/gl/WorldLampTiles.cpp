#include "platform/render/gl/WorldLampTiles.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>  // row

#include "platform/render/gl/WorldLights.h"

namespace platform {
namespace {

// A reach whose centre lies less than this many ranges in front of the eye is taken to cover the whole
// view: close to the eye the outline's bounds grow without limit.
constexpr float kFullyInFront = 1.01f;
// Of a slice's depth, how far each slab of a reach reaches into its neighbours.
constexpr float kSlabMargin = 0.01f;
constexpr float kUnbounded = 1e30f;
// A part of a reach nearer the eye than this (in metres) may take any part of its slice's view.
constexpr float kNearestDepth = 1e-3f;

}  // namespace

WorldLampTiles::WorldLampTiles() : texture_(GL_R32UI) {}

void WorldLampTiles::Build(const WorldLights& lights, const Mat4& view, const Vec2& tangents,
                           glm::ivec2 extent) {
    columns_ = (extent.x + kTileSize - 1) / kTileSize;
    rows_ = (extent.y + kTileSize - 1) / kTileSize;
    masks_.assign(static_cast<std::size_t>(columns_ * rows_ * kSlices), 0u);
    const auto centerOf = [&](int place) {
        return Vec3(view * Vec4(Vec3(lights.Positions()[static_cast<std::size_t>(place)]), 1.0f));
    };
    const auto rangeOf = [&](int place) { return lights.Colors()[static_cast<std::size_t>(place)].w; };
    float deepest = 0.0f;
    for (int place = 0; place < lights.LampCount(); ++place) {
        deepest = std::max(deepest, centerOf(place).z + rangeOf(place));
    }
    slice_depth_ = deepest > 0.0f ? deepest / static_cast<float>(kSlices) : 1.0f;
    slice_axis_ = glm::row(view, 2) / slice_depth_;

    for (int place = 0; place < lights.LampCount(); ++place) {
        const Vec3 center = centerOf(place);
        const float range = rangeOf(place);
        glm::ivec2 from;
        glm::ivec2 to;
        if (!Cover(center, range, tangents, extent, from, to)) {
            continue;
        }
        const std::uint32_t bit = 1u << static_cast<unsigned>(place);
        const int first = SliceOf(center.z - range);
        const int last = SliceOf(center.z + range);
        for (int slice = first; slice <= last; ++slice) {
            // The end slices take everything before and beyond them, and each slab a margin, so that a pixel
            // rounding into a neighbouring slice finds its lamps there too.
            const float margin = slice_depth_ * kSlabMargin;
            const float near = slice == 0 ? -kUnbounded : static_cast<float>(slice) * slice_depth_ - margin;
            const float far =
                slice == kSlices - 1 ? kUnbounded : static_cast<float>(slice + 1) * slice_depth_ + margin;
            glm::ivec2 sliceFrom = from;
            glm::ivec2 sliceTo = to;
            NarrowToSlab(center, range, near, far, tangents, extent, sliceFrom, sliceTo);
            Mark(slice, sliceFrom, sliceTo, bit);
        }
    }
    texture_.Upload(masks_.data(), masks_.size() * sizeof(std::uint32_t),
                    masks_.capacity() * sizeof(std::uint32_t));
}

bool WorldLampTiles::Cover(const Vec3& center, float range, const Vec2& tangents, glm::ivec2 extent,
                           glm::ivec2& from, glm::ivec2& to) const {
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
        lowest[axis] = (side * center.z - spread) / depthSquared;
        highest[axis] = (side * center.z + spread) / depthSquared;
    }
    return TilesOf(lowest, highest, tangents, extent, from, to);
}

void WorldLampTiles::NarrowToSlab(const Vec3& center, float range, float near, float far,
                                  const Vec2& tangents, glm::ivec2 extent, glm::ivec2& from,
                                  glm::ivec2& to) const {
    const float low = std::max(near, center.z - range);
    const float high = std::min(far, center.z + range);
    if (low > high) {
        to = from - 1;  // rounding put the reach's end just past the slab
        return;
    }
    if (low <= kNearestDepth) {
        return;  // the part reaches the eye's plane, where its outline grows without limit
    }
    // The part lies in a box as deep as the slab's share of the reach and as wide as its widest section;
    // over that depth, each side of the box slopes most at its near or its far face.
    const float gap = center.z < low ? low - center.z : (center.z > high ? center.z - high : 0.0f);
    const float radius = std::sqrt(std::max(range * range - gap * gap, 0.0f));
    Vec2 lowest;
    Vec2 highest;
    for (int axis = 0; axis < 2; ++axis) {
        const float lowSide = center[axis] - radius;
        const float highSide = center[axis] + radius;
        lowest[axis] = std::min(lowSide / low, lowSide / high);
        highest[axis] = std::max(highSide / low, highSide / high);
    }
    glm::ivec2 slabFrom;
    glm::ivec2 slabTo;
    if (!TilesOf(lowest, highest, tangents, extent, slabFrom, slabTo)) {
        to = from - 1;
        return;
    }
    from = glm::max(from, slabFrom);
    to = glm::min(to, slabTo);
}

bool WorldLampTiles::TilesOf(Vec2 lowest, Vec2 highest, const Vec2& tangents, glm::ivec2 extent,
                             glm::ivec2& from, glm::ivec2& to) const {
    const Vec2 size(extent);
    lowest = (lowest / tangents * 0.5f + 0.5f) * size;
    highest = (highest / tangents * 0.5f + 0.5f) * size;
    if (highest.x < 0.0f || highest.y < 0.0f || lowest.x >= size.x || lowest.y >= size.y) {
        return false;
    }
    const glm::ivec2 last(columns_ - 1, rows_ - 1);
    from = glm::clamp(glm::ivec2(glm::floor(glm::max(lowest, Vec2(0.0f)) / static_cast<float>(kTileSize))),
                      glm::ivec2(0), last);
    to = glm::clamp(glm::ivec2(glm::floor(glm::min(highest, size) / static_cast<float>(kTileSize))),
                    glm::ivec2(0), last);
    return true;
}

void WorldLampTiles::Mark(int slice, glm::ivec2 from, glm::ivec2 to, std::uint32_t bit) {
    for (int row = from.y; row <= to.y; ++row) {
        std::uint32_t* line = &masks_[static_cast<std::size_t>((slice * rows_ + row) * columns_)];
        for (int column = from.x; column <= to.x; ++column) {
            line[column] |= bit;
        }
    }
}

int WorldLampTiles::SliceOf(float depth) const {
    return std::clamp(
        static_cast<int>(std::floor(std::clamp(depth / slice_depth_, -1.0f, static_cast<float>(kSlices)))), 0,
        kSlices - 1);
}

std::uint32_t WorldLampTiles::MaskAt(int column, int row, float depth) const {
    return masks_[static_cast<std::size_t>((SliceOf(depth) * rows_ + row) * columns_ + column)];
}

void WorldLampTiles::Bind(int unit) const {
    texture_.Bind(unit);
}

}  // namespace platform
