// An OpenGL texture holding one picture (a sprite, a glyph atlas, a video frame), rows from the top.
#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace platform {

// Needs a current GL context for its whole life. The UI draws with premultiplied alpha, so a texture reads
// as premultiplied RGBA whatever it holds; the smaller formats keep fewer bytes a texel, as the software
// driver holds every texture in the game's own memory:
// - PremultipliedRgba: 4 bytes, red, green, blue (premultiplied) and alpha;
// - GreyAlpha: 2 bytes, a grey (premultiplied) and alpha, reading as that grey in all three colours;
// - Grey: 1 byte, an opaque grey;
// - Shade: 1 byte, the alpha of black (a shadow, the scope's ring);
// - Coverage: 1 byte, a glyph's ink, reading as white scaled by that coverage.
class PictureTexture {
public:
    enum class Format { PremultipliedRgba, GreyAlpha, Grey, Shade, Coverage };

    // `mipmapped` for pictures that may be drawn smaller than they are (sprites): their mipmaps are made the
    // first time they are (PrepareToDraw), so that pictures only ever drawn at their size or larger (the
    // loading screens') never hold them. Glyphs and video frames are drawn at about their own size and stay
    // sharp without.
    PictureTexture(Format format, bool mipmapped);
    ~PictureTexture();
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    // The bytes a texel of `format` takes in Upload's pixels.
    static int BytesPerTexel(Format format);
    // Replaces the whole content; the size may change. `pixels` holds size.x * size.y texels of
    // BytesPerTexel bytes, rows from the top.
    void Upload(glm::ivec2 size, const std::uint8_t* pixels);
    // Before a draw of `drawnPixels` (framebuffer pixels across and up): makes the mipmaps of a mipmapped
    // texture the first time that is smaller than the picture on either axis. Until then the texture reads
    // as it would with them, since a picture drawn at its size or larger reads its full-size level only.
    void PrepareToDraw(Vec2 drawnPixels);
    // Binds it to texture unit 0.
    void Bind() const;
    glm::ivec2 Size() const { return size_; }
    Format GetFormat() const { return format_; }
    bool HasMipmaps() const { return has_mipmaps_; }
    unsigned Id() const { return id_; }

private:
    void MakeMipmaps();

    unsigned id_ = 0;
    Format format_;
    bool mipmapped_;
    bool has_mipmaps_ = false;
    glm::ivec2 size_{0};
};

}  // namespace platform
