// The world's camera-facing geometry of one camera (particle quads, line ribbons): built on the CPU each
// frame into one reused buffer and drawn unlit, in ranges.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class GlProgram;

struct BatchVertex {
    Vec3 position;
    Vec4 color;
    Vec2 corner;  // a particle's corner (-1..1 on each axis; the colour fades out to a round edge), 0 for
                  // lines
};

// The camera that the geometry faces: its position and its axes in world space.
struct BatchCamera {
    Vec3 position{0.0f};
    Vec3 right = math::kRight;
    Vec3 up = math::kUp;
    Vec3 forward = math::kForward;
};

// Needs a current GL context for its whole life. Vertices are appended to Vertices() between Clear and
// Upload; the memory on both sides is kept for the next frame, so a steady scene allocates nothing.
class WorldBatch {
public:
    WorldBatch();  // throws std::logic_error when its shaders do not build
    ~WorldBatch();
    WorldBatch(const WorldBatch&) = delete;
    WorldBatch& operator=(const WorldBatch&) = delete;

    std::vector<BatchVertex>& Vertices() { return vertices_; }
    int Size() const { return static_cast<int>(vertices_.size()); }
    void Clear() { vertices_.clear(); }
    // Sends the vertices to the GPU.
    void Upload();

    // Readies the program and vertex array for Draw. `fog` is the colour with the density in alpha, 0 for
    // no fog.
    void Begin(const Mat4& viewProjection, const Vec3& cameraPosition, const Vec4& fog);
    // Draws vertices first..first + count as triangles, blending must already be set; `additive` fades
    // into fog towards black instead of the fog colour.
    void Draw(int first, int count, bool additive);

private:
    std::unique_ptr<GlProgram> program_;
    int additive_location_ = -1;
    unsigned vertex_array_ = 0;
    unsigned vertex_buffer_ = 0;
    std::size_t buffer_bytes_ = 0;  // the GPU buffer's size
    std::vector<BatchVertex> vertices_;
};

}  // namespace platform
