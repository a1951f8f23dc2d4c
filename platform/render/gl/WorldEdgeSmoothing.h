// The top quality level's anti-aliasing: one full-screen pass over the world's single-sample picture that
// finds where brightness changes sharply and blends along that edge, far cheaper than multisampling on a
// software rasteriser.
#pragma once

#include <memory>

#include "platform/math/Math.h"

namespace platform {

class GlProgram;

// Needs a current GL context for its whole life.
class WorldEdgeSmoothing {
public:
    WorldEdgeSmoothing();  // throws std::logic_error when its shaders do not build
    ~WorldEdgeSmoothing();
    WorldEdgeSmoothing(const WorldEdgeSmoothing&) = delete;
    WorldEdgeSmoothing& operator=(const WorldEdgeSmoothing&) = delete;

    // Draws the picture in 2D texture `picture` (`pictureSize` pixels, linearly filtered) over the whole
    // viewport of the bound framebuffer (`viewportSize` pixels), its edges smoothed and scaled to fit. Flat
    // areas keep their colour exactly. Needs the depth test, blending and the scissor test off.
    void Draw(unsigned picture, glm::ivec2 pictureSize, glm::ivec2 viewportSize);

private:
    std::unique_ptr<GlProgram> point_program_;     // for a picture of the viewport's size
    std::unique_ptr<GlProgram> filtered_program_;  // for a smaller one

    unsigned vertex_array_ = 0;  // empty: the triangle comes from gl_VertexID
};

}  // namespace platform
