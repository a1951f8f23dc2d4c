// The offscreen picture the world is drawn into when the quality level's scale differs from the screen's or
// its edges are to be smoothed, then copied or smoothed onto the screen.
#pragma once

#include "platform/math/Math.h"

namespace platform {

// Needs a current GL context for its whole life. Its buffers are made again only when the size changes, so a
// steady frame allocates nothing. One sample per pixel: multisampling costs a software rasteriser more
// than the rest of the frame, and the top level smooths edges in a pass of its own instead.
class WorldFramebuffer {
public:
    WorldFramebuffer() = default;
    ~WorldFramebuffer();
    WorldFramebuffer(const WorldFramebuffer&) = delete;
    WorldFramebuffer& operator=(const WorldFramebuffer&) = delete;

    // Makes the picture `size` pixels with a depth buffer, and binds it for drawing.
    void Bind(glm::ivec2 size);
    glm::ivec2 GetSize() const { return size_; }
    // The picture's colour as a 2D texture, linearly filtered and clamped at its edges, for a pass to read.
    unsigned GetColorTexture() const { return color_; }
    // Copies the picture onto framebuffer `target` (its whole `targetSize`) in one blit, scaling it when the
    // sizes differ. Leaves `target` bound; the scissor test must be off.
    void Present(unsigned target, glm::ivec2 targetSize);
    // Gives the buffers back while the world is drawn straight onto the screen.
    void Release();

private:
    glm::ivec2 size_{0};
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
};

}  // namespace platform
