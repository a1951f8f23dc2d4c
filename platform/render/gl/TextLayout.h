// Where each glyph of a UI text goes: UTF-8 decoding, line breaks, wrapping within the rectangle and
// alignment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace platform {

class FontAtlas;

class TextLayout {
public:
    struct Placed {
        Vec2 min;  // the glyph's bitmap on the screen, whole pixels, y up
        Vec2 max;
        glm::ivec2 cell;  // its top-left texel in the atlas
        glm::ivec2 size;  // its size in texels
    };

    // Lays `text` out in `area`: "\n" starts a new line, lines wrap at spaces to the rectangle's width (a
    // word wider than the rectangle breaks between letters), and the block of lines is placed by
    // `alignment`. Lines past the rectangle's height overflow it, up, down or both as aligned. Glyphs sit on
    // whole pixels so they stay sharp. Glyphs without ink (spaces) are left out.
    static std::vector<Placed> Lay(FontAtlas& font, std::string_view text, const Rect& area,
                                   Text::Alignment alignment);

    // UTF-8 to code points; a malformed or overlong sequence reads as U+FFFD, byte by byte.
    static std::u32string DecodeUtf8(std::string_view text);
};

}  // namespace platform
