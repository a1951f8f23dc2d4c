// A buffer texture whose contents are sent anew for each camera: the per-draw tables the mesh shader reads
// by index (instances, lamp tiles).
#pragma once

#include <cstddef>

namespace platform {

// Needs a current GL context for its whole life. Its store only grows, so a steady scene reallocates
// nothing of its own.
class StreamTexture {
public:
    // `format`: the GL sized format of its texels (GL_RGBA32F, GL_R32UI, ...), at most 16 bytes each.
    explicit StreamTexture(unsigned format);
    ~StreamTexture();
    StreamTexture(const StreamTexture&) = delete;
    StreamTexture& operator=(const StreamTexture&) = delete;

    // Sends `bytes` from `data` in a fresh store (StreamBuffer), grown to `reserveBytes` when too small.
    void Upload(const void* data, std::size_t bytes, std::size_t reserveBytes);
    // Binds it to texture unit `unit`, leaving unit 0 active.
    void Bind(int unit) const;

private:
    unsigned format_;
    unsigned buffer_ = 0;
    unsigned texture_ = 0;
    std::size_t buffer_bytes_ = 0;  // the GPU buffer's size
};

}  // namespace platform
