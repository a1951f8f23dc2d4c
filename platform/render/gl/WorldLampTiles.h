// Which lamps can reach each cell of a camera's view, a 16x16-pixel tile across one of 16 slices of depth, so
// that a pixel works out only the lamps of its object that also reach its cell: a street's long road takes
// every lamp along it, yet each of its pixels lies within reach of one or two. The slices matter as much as
// the tiles: down a street, lamps one behind another share their tiles, not their depths.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/gl/StreamTexture.h"

namespace platform {

class WorldLights;

// Needs a current GL context for its whole life; not copyable. Filled and sent once per camera; the memory on
// both sides is kept for the next frame, so a steady scene allocates nothing.
class WorldLampTiles {
public:
    static constexpr int kTileSize = 16;  // pixels; the mesh shader divides by the same
    // Of equal depth, from the eye to the farthest reach; the last also takes everything beyond.
    static constexpr int kSlices = 16;

    WorldLampTiles();

    // Marks, for a viewport of `extent` pixels seen through a camera's `view` (looking along +z) whose half
    // angles of view have `tangents` (horizontal, vertical), each cell whose tile the screen outline of the
    // part of a tabled lamp's reach within the cell's slice covers (a part that comes near the eye covers the
    // whole slice), and sends the marks: one mask of table places a cell, rows from the bottom up, slices
    // from the eye out.
    void Build(const WorldLights& lights, const Mat4& view, const Vec2& tangents, glm::ivec2 extent);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // The plane of the world whose value at a point is the place of its slice: the slice is its whole part,
    // clamped to the slices.
    const Vec4& SliceAxis() const { return slice_axis_; }
    // The mask of the cell of the last Build at tile `column`, `row` and `depth` along the view, for
    // checking.
    std::uint32_t MaskAt(int column, int row, float depth) const;
    // Binds the masks' buffer texture to texture unit `unit`, leaving unit 0 active.
    void Bind(int unit) const;

private:
    // The tiles `from`..`to` (inclusive) that the reach of a lamp at `center` (in the view's space) covers;
    // false for none.
    bool Cover(const Vec3& center, float range, const Vec2& tangents, glm::ivec2 extent, glm::ivec2& from,
               glm::ivec2& to) const;
    // Narrows `from`..`to` to the tiles that the part of the reach between depths `near` and `far` covers.
    void NarrowToSlab(const Vec3& center, float range, float near, float far, const Vec2& tangents,
                      glm::ivec2 extent, glm::ivec2& from, glm::ivec2& to) const;
    // The tiles `from`..`to` under the slopes `lowest`..`highest` (x and y over depth); false for none.
    bool TilesOf(Vec2 lowest, Vec2 highest, const Vec2& tangents, glm::ivec2 extent, glm::ivec2& from,
                 glm::ivec2& to) const;
    void Mark(int slice, glm::ivec2 from, glm::ivec2 to, std::uint32_t bit);
    int SliceOf(float depth) const;

    int columns_ = 0;
    int rows_ = 0;
    float slice_depth_ = 1.0f;  // how deep each slice is
    Vec4 slice_axis_{0.0f};
    std::vector<std::uint32_t> masks_;
    StreamTexture texture_;
};

}  // namespace platform
