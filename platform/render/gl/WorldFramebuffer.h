// The offscreen picture the world is drawn into when the quality level's scale or samples differ from the
// screen's, then copied onto it.
#pragma once

#include <array>

#include "platform/math/Math.h"

namespace platform {

// Needs a current GL context for its whole life. Its buffers are made again only when the size or the
// samples change, so a steady frame allocates nothing.
class WorldFramebuffer {
public:
    WorldFramebuffer() { probed_.fill(-1); }
    ~WorldFramebuffer();
    WorldFramebuffer(const WorldFramebuffer&) = delete;
    WorldFramebuffer& operator=(const WorldFramebuffer&) = delete;

    // Makes the picture `size` pixels with at most `samples` per pixel (0: one, no multisampling): the most
    // the driver really gives without going over, which may be none (a driver that rounds 2 up to 4), so
    // that a lower quality level never costs as much as a higher one. Binds it for drawing.
    void Bind(glm::ivec2 size, int samples);
    // The samples Bind would give for at most `samples`, asked of the driver once per count.
    int SamplesFor(int samples);
    glm::ivec2 GetSize() const { return size_; }
    int GetSamples() const { return samples_; }
    // Copies the picture onto framebuffer `target` (its whole `targetSize`) in one blit, averaging the
    // samples or scaling; a multisampled picture of another size takes two, as a blit cannot do both. Leaves
    // `target` bound; the scissor test must be off.
    void Present(unsigned target, glm::ivec2 targetSize);
    // Gives the buffers back while the world is drawn straight onto the screen.
    void Release();

private:
    static constexpr int kMostProbed = 16;

    glm::ivec2 size_{0};
    int samples_ = 0;
    int requested_samples_ = -1;
    unsigned draw_ = 0;  // the framebuffer drawn into, multisampled when samples_ > 0
    unsigned draw_color_ = 0;
    unsigned draw_depth_ = 0;
    unsigned resolve_ =
        0;  // the samples averaged, when multisampled: a multisampled picture cannot be scaled
    unsigned resolve_color_ = 0;
    std::array<int, kMostProbed + 1> probed_;  // SamplesFor's answers, -1 until asked
};

}  // namespace platform
