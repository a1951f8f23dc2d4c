#include "platform/render/gl/StreamTexture.h"

#include <epoxy/gl.h>

#include "platform/render/gl/StreamBuffer.h"

namespace platform {

StreamTexture::StreamTexture(unsigned format) : format_(format) {
    glGenBuffers(1, &buffer_);
    glGenTextures(1, &texture_);
    // A buffer name is a buffer only once bound, and its texture needs a store even before the first upload.
    glBindBuffer(GL_TEXTURE_BUFFER, buffer_);
    buffer_bytes_ = 16;
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(buffer_bytes_), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

StreamTexture::~StreamTexture() {
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &buffer_);
}

void StreamTexture::Upload(const void* data, std::size_t bytes, std::size_t reserveBytes) {
    StreamBuffer(GL_TEXTURE_BUFFER, buffer_, data, bytes, reserveBytes, buffer_bytes_);
}

void StreamTexture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_BUFFER, texture_);
    glTexBuffer(GL_TEXTURE_BUFFER, format_, buffer_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform
