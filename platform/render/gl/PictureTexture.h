// An OpenGL texture holding one picture (a sprite, a glyph atlas, a video frame), rows from the top.
#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace platform {

// Needs a current GL context for its whole life. The UI draws with premultiplied alpha, so a texture reads
// as premultiplied RGBA whatever it holds: a Coverage texture keeps one byte a texel (a glyph's ink) and
// reads as white scaled by that coverage.
class PictureTexture {
public:
    enum class Format { PremultipliedRgba, Coverage };

    // `mipmapped` for pictures drawn smaller than they are (sprites); glyphs and video frames are drawn at
    // about their own size and stay sharp without.
    PictureTexture(Format format, bool mipmapped);
    ~PictureTexture();
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    // Replaces the whole content; the size may change. `pixels` holds size.x * size.y texels of 4 bytes
    // (PremultipliedRgba) or 1 byte (Coverage), rows from the top.
    void Upload(glm::ivec2 size, const std::uint8_t* pixels);
    // Binds it to texture unit 0.
    void Bind() const;
    glm::ivec2 Size() const { return size_; }
    unsigned Id() const { return id_; }

private:
    unsigned id_ = 0;
    Format format_;
    bool mipmapped_;
    glm::ivec2 size_{0};
};

}  // namespace platform
