// One font at one pixel size: its line metrics and its glyphs, rasterised by FreeType on first use into one
// coverage picture that the UI draws text from.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace platform {

class PictureTexture;

// Made and owned by FontLibrary; the face it reads must outlive it. Everything but Texture() works without a
// GL context, so layout is testable headless. Glyphs are packed in shelves with a free texel between them;
// the atlas grows taller when full (up to kMaxHeight, after which further glyphs have no ink).
class FontAtlas {
public:
    static constexpr int kWidth = 512;
    static constexpr int kMaxHeight = 4096;

    struct Glyph {
        glm::ivec2 size{0};     // the bitmap in pixels (0 for a space)
        glm::ivec2 bearing{0};  // from the pen on the baseline to the bitmap's top-left corner, y up
        glm::ivec2 cell{0};     // the bitmap's top-left texel in the atlas
        float advance = 0.0f;   // how far the pen moves, in pixels
    };

    FontAtlas(FT_FaceRec_* face, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int PixelSize() const { return pixel_size_; }
    int Ascender() const { return ascender_; }    // pixels above the baseline, positive
    int Descender() const { return descender_; }  // pixels below the baseline, negative
    int LineHeight() const { return line_height_; }

    // The glyph of a code point, rasterised now if it is new; a code point the font lacks gets its
    // missing-glyph box.
    const Glyph& GlyphOf(char32_t codepoint);
    // The pair adjustment between two neighbours, in pixels (0 for fonts without kerning).
    float Kerning(char32_t left, char32_t right) const;

    glm::ivec2 AtlasSize() const { return {kWidth, height_}; }
    // One byte of coverage a texel, rows from the top.
    const std::vector<std::uint8_t>& Coverage() const { return coverage_; }
    // False while glyphs rasterised since the last Texture() call have not reached it.
    bool IsTextureCurrent() const { return texture_ != nullptr && uploaded_; }
    // The coverage as a texture, uploaded again when it changed. Needs a current GL context.
    const PictureTexture& Texture();

private:
    unsigned IndexOf(char32_t codepoint) const;
    // A free area of `size` texels (its top-left corner), growing the atlas if needed; false when full.
    bool Reserve(glm::ivec2 size, glm::ivec2& cell);

    FT_FaceRec_* face_;
    FT_SizeRec_* size_ = nullptr;
    int pixel_size_;
    int ascender_ = 0;
    int descender_ = 0;
    int line_height_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::uint8_t> coverage_;
    int height_ = 0;
    glm::ivec2 shelf_{1, 1};  // the next free texel on the current shelf
    int shelf_height_ = 0;
    std::unique_ptr<PictureTexture> texture_;
    bool uploaded_ = false;
};

}  // namespace platform
