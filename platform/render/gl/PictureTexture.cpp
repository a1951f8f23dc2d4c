/*
 * Wraps one GL texture whose swizzle lets shaders sample one-, two- and four-byte texels alike as
 * RGBA. The constructor sets filtering and swizzle but gives no storage; Upload does that.
 * PrepareToDraw adds mipmaps when a draw first needs them, and from then on each Upload rebuilds
 * them.
 */
#include "platform/render/gl/PictureTexture.h"

#include <epoxy/gl.h>

namespace platform {
namespace {

struct Layout {
    GLint internalFormat;
    GLenum pixelFormat;
    GLint swizzle[4];  // what red, green, blue and alpha read
};

Layout LayoutOf(PictureTexture::Format format) {
    switch (format) {
        case PictureTexture::Format::PremultipliedRgba:
            return {GL_RGBA8, GL_RGBA, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
        case PictureTexture::Format::GreyAlpha:
            return {GL_RG8, GL_RG, {GL_RED, GL_RED, GL_RED, GL_GREEN}};
        case PictureTexture::Format::Grey:
            return {GL_R8, GL_RED, {GL_RED, GL_RED, GL_RED, GL_ONE}};
        case PictureTexture::Format::Shade:
            // The single byte is read as alpha and the colours as constant zero, which is black
            // already premultiplied.
            return {GL_R8, GL_RED, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED}};
        case PictureTexture::Format::Coverage:
            return {GL_R8, GL_RED, {GL_RED, GL_RED, GL_RED, GL_RED}};
    }
    return LayoutOf(PictureTexture::Format::PremultipliedRgba);
}

}  // namespace

PictureTexture::PictureTexture(Format format, bool mipmapped) : format_(format), mipmapped_(mipmapped) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, LayoutOf(format_).swizzle);
}

PictureTexture::~PictureTexture() {
    glDeleteTextures(1, &id_);
}

int PictureTexture::BytesPerTexel(Format format) {
    switch (format) {
        case Format::PremultipliedRgba:
            return 4;
        case Format::GreyAlpha:
            return 2;
        case Format::Grey:
        case Format::Shade:
        case Format::Coverage:
            return 1;
    }
    return 4;
}

void PictureTexture::Upload(glm::ivec2 size, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed. Under GL's default alignment of 4, a Grey picture 5 texels wide
    // would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Layout layout = LayoutOf(format_);
    // An unchanged size reuses the existing storage, which suits content that is replaced often.
    if (size == size_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, layout.pixelFormat, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, size.x, size.y, 0, layout.pixelFormat,
                     GL_UNSIGNED_BYTE, pixels);
        size_ = size;
    }
    // Otherwise the smaller levels would still show the previous picture.
    if (has_mipmaps_) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void PictureTexture::PrepareToDraw(Vec2 drawnPixels) {
    // One smaller axis is enough: a 256x256 picture drawn at 300x200 gets mipmaps.
    if (mipmapped_ && !has_mipmaps_ &&
        (drawnPixels.x < static_cast<float>(size_.x) || drawnPixels.y < static_cast<float>(size_.y))) {
        MakeMipmaps();
    }
}

void PictureTexture::MakeMipmaps() {
    glBindTexture(GL_TEXTURE_2D, id_);
    glGenerateMipmap(GL_TEXTURE_2D);
    // The filter changes only once the levels it reads exist.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    has_mipmaps_ = true;
}

void PictureTexture::Bind() const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace platform
