// What each mesh drawn by one camera needs of its own (its model and normal matrices, colour, lighting and
// the lamps that reach it), in one buffer the mesh shader reads by instance: a run of meshes of one kind
// then takes a single instanced draw instead of a draw and a handful of uniform calls each.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/gl/StreamTexture.h"

namespace platform {

struct WorldSurface;

// Needs a current GL context for its whole life. Filled between Clear and Upload; the memory on both sides is
// kept for the next frame, so a steady scene allocates nothing.
class WorldInstances {
public:
    // The texels (four floats each) one instance takes; the mesh shader reads the same layout.
    static constexpr int kTexelsPerInstance = 8;

    WorldInstances();
    WorldInstances(const WorldInstances&) = delete;
    WorldInstances& operator=(const WorldInstances&) = delete;

    void Clear() { texels_.clear(); }
    int Count() const { return static_cast<int>(texels_.size()) / kTexelsPerInstance; }
    // Appends one mesh lit by the lamps of `lamps` (a mask of places in WorldLights' table); answers its
    // place, which the shader's first-instance uniform takes.
    int Add(const Mat4& model, const Mat4& normal, const WorldSurface& surface, std::uint32_t lamps);
    // Sends the instances to the GPU.
    void Upload();
    // Binds the buffer's texture to texture unit `unit`, leaving unit 0 active.
    void Bind(int unit) const;

private:
    StreamTexture texture_;
    std::vector<Vec4> texels_;
};

}  // namespace platform
