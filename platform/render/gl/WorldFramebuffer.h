// The offscreen picture the world is drawn into at the quality level's scale and samples, then copied up to
// the screen.
#pragma once

#include "platform/math/Math.h"

namespace platform {

// Needs a current GL context for its whole life. Its buffers are made again only when the size or the
// samples change, so a steady frame allocates nothing.
class WorldFramebuffer {
public:
    WorldFramebuffer() = default;
    ~WorldFramebuffer();
    WorldFramebuffer(const WorldFramebuffer&) = delete;
    WorldFramebuffer& operator=(const WorldFramebuffer&) = delete;

    // Makes the picture `size` pixels with `samples` per pixel (0: one, no multisampling; more than the
    // driver offers: its most) and binds it for drawing.
    void Bind(glm::ivec2 size, int samples);
    glm::ivec2 GetSize() const { return size_; }
    int GetSamples() const { return samples_; }
    // Copies the picture onto framebuffer `target` (its whole `targetSize`), averaging the samples first and
    // then scaling. Leaves `target` bound; the scissor test must be off.
    void Present(unsigned target, glm::ivec2 targetSize);

private:
    void Release();

    glm::ivec2 size_{0};
    int samples_ = 0;
    int requested_samples_ = -1;
    unsigned draw_ = 0;  // the framebuffer drawn into, multisampled when samples_ > 0
    unsigned draw_color_ = 0;
    unsigned draw_depth_ = 0;
    unsigned resolve_ =
        0;  // the samples averaged, when multisampled: a multisampled picture cannot be scaled
    unsigned resolve_color_ = 0;
};

}  // namespace platform
