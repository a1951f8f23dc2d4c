/*
 * Rasterises the glyphs of one face at one pixel size and packs them into a coverage bitmap in
 * memory. GlyphOf does this on the first request for a code point and marks the texture stale;
 * Texture() then uploads the whole bitmap once, however many glyphs were added. A face has one
 * active size at a time, so code that depends on the scale activates this atlas's size first.
 */
#include "platform/render/gl/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H  // FreeType names its headers through macros
#include FT_SIZES_H     // one size object per atlas, so atlases of one face keep their own scale

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/gl/PictureTexture.h"

namespace platform {
namespace {

constexpr int kFirstHeight = 128;
constexpr int kPadding = 1;  // free texels around each glyph, so linear filtering never reads a neighbour

// FreeType gives these metrics in 64ths of a pixel: 1000 is 15.625 and rounds to 16.
int Pixels(FT_Pos value) {
    return static_cast<int>(std::lround(static_cast<double>(value) / 64.0));
}

}  // namespace

FontAtlas::FontAtlas(FT_FaceRec_* face, int pixelSize) : face_(face), pixel_size_(pixelSize) {
    FT_New_Size(face_, &size_);
    // FT_Set_Pixel_Sizes changes the face's active size, so without this step it would rescale
    // another atlas's.
    FT_Activate_Size(size_);
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixel_size_));
    const FT_Size_Metrics& metrics = face_->size->metrics;
    ascender_ = Pixels(metrics.ascender);
    descender_ = Pixels(metrics.descender);
    line_height_ = std::max(Pixels(metrics.height), 1);
    height_ = kFirstHeight;
    coverage_.assign(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
}

FontAtlas::~FontAtlas() {
    FT_Done_Size(size_);
}

unsigned FontAtlas::IndexOf(char32_t codepoint) const {
    return FT_Get_Char_Index(face_, static_cast<FT_ULong>(codepoint));
}

const FontAtlas::Glyph& FontAtlas::GlyphOf(char32_t codepoint) {
    const auto known = glyphs_.find(codepoint);
    if (known != glyphs_.end()) {
        return known->second;
    }
    Glyph glyph;
    FT_Activate_Size(size_);
    if (FT_Load_Glyph(face_, IndexOf(codepoint), FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
        const glm::ivec2 size{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
        if (size.x > 0 && size.y > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY &&
            Reserve(size, glyph.cell)) {
            // The size is set only once a cell is reserved. A glyph that finds no room keeps size
            // 0 but still has its advance, so the text keeps its spacing.
            glyph.size = size;
            for (int row = 0; row < size.y; ++row) {
                // Rows are stepped by pitch, which can be larger than the width when FreeType pads
                // them.
                const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                std::uint8_t* target = coverage_.data() +
                                       static_cast<std::size_t>(glyph.cell.y + row) * kWidth +
                                       static_cast<std::size_t>(glyph.cell.x);
                std::memcpy(target, source, static_cast<std::size_t>(size.x));
            }
            uploaded_ = false;
        }
    }
    // Failed glyphs are stored too and not tried again. References stay valid as the map grows,
    // since unordered_map does not move its elements.
    return glyphs_.emplace(codepoint, glyph).first->second;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(face_)) {
        return 0.0f;
    }
    FT_Activate_Size(size_);
    FT_Vector delta{};
    FT_Get_Kerning(face_, IndexOf(left), IndexOf(right), FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

bool FontAtlas::Reserve(glm::ivec2 size, glm::ivec2& cell) {
    if (size.x + 2 * kPadding > kWidth) {
        return false;
    }
    if (shelf_.x + size.x + kPadding > kWidth) {
        // The next shelf starts below the tallest glyph of this one, plus the padding.
        shelf_ = {kPadding, shelf_.y + shelf_height_ + kPadding};
        shelf_height_ = 0;
    }
    while (shelf_.y + size.y + kPadding > height_) {
        if (height_ * 2 > kMaxHeight) {
            return false;
        }
        height_ *= 2;
        // The width is fixed, so growing only appends empty rows and the cells already handed out
        // keep their place.
        coverage_.resize(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
    }
    cell = shelf_;
    shelf_.x += size.x + kPadding;
    shelf_height_ = std::max(shelf_height_, size.y);
    return true;
}

const PictureTexture& FontAtlas::Texture() {
    if (texture_ == nullptr) {
        texture_ = std::make_unique<PictureTexture>(PictureTexture::Format::Coverage, false);
    }
    if (!uploaded_) {
        texture_->Upload(AtlasSize(), coverage_.data());
        uploaded_ = true;
    }
    return *texture_;
}

}  // namespace platform
