/*
 * Replaces a GL buffer's store and refills it, keeping the caller's capacity in step.
 */
#include "platform/render/gl/StreamBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace platform {

void StreamBuffer(unsigned target, unsigned buffer, const void* data, std::size_t bytes,
                  std::size_t reserveBytes, std::size_t& capacityBytes) {
    glBindBuffer(target, buffer);
    // From capacity 16, sending 100 bytes with 256 reserved makes it 256; a later 200 bytes keeps
    // 256.
    if (bytes > capacityBytes) {
        capacityBytes = std::max(bytes, reserveBytes);
    }
    glBufferData(target, static_cast<GLsizeiptr>(capacityBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(target, 0);
}

}  // namespace platform
