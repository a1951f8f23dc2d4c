#include "platform/render/gl/PictureTexture.h"

#include <epoxy/gl.h>

namespace platform {

PictureTexture::PictureTexture(Format format, bool mipmapped) : format_(format), mipmapped_(mipmapped) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format_ == Format::Coverage) {
        const GLint swizzle[] = {GL_RED, GL_RED, GL_RED, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
}

PictureTexture::~PictureTexture() {
    glDeleteTextures(1, &id_);
}

void PictureTexture::Upload(glm::ivec2 size, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool coverage = format_ == Format::Coverage;
    const GLenum layout = coverage ? GL_RED : GL_RGBA;
    if (size == size_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, layout, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, size.x, size.y, 0, layout,
                     GL_UNSIGNED_BYTE, pixels);
        size_ = size;
    }
    if (mipmapped_) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void PictureTexture::Bind() const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace platform
