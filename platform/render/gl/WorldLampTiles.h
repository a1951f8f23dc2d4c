// Which lamps can reach each 16x16-pixel tile of a camera's view, so that a pixel works out only the lamps
// of its object that also reach its tile: a street's long road takes every lamp along it, yet each of its
// pixels lies within reach of one or two.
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

    WorldLampTiles();

    // Marks, for a viewport of `extent` pixels seen through a camera's `view` (looking along +z) whose half
    // angles of view have `tangents` (horizontal, vertical), each tile that the screen outline of a tabled
    // lamp's reach covers (a reach that comes near the eye covers them all), and sends the marks: one mask of
    // table places a tile, rows from the bottom up.
    void Build(const WorldLights& lights, const Mat4& view, const Vec2& tangents, glm::ivec2 extent);
    int Columns() const { return columns_; }
    // The mask of the tile `column`, `row` of the last Build, for checking.
    std::uint32_t MaskAt(int column, int row) const;
    // Binds the masks' buffer texture to texture unit `unit`, leaving unit 0 active.
    void Bind(int unit) const;

private:
    // The tiles `from`..`to` (inclusive) that the reach of a lamp at `position` covers; false for none.
    bool Cover(const Vec3& position, float range, const Mat4& view, const Vec2& tangents, glm::ivec2 extent,
               glm::ivec2& from, glm::ivec2& to) const;

    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint32_t> masks_;
    StreamTexture texture_;
};

}  // namespace platform
