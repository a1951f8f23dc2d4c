/*
 * Turns UTF-8 text into positioned glyph bitmaps in a y-up rectangle. Lay decodes the text, cuts
 * it at line feeds, has Wrap break each paragraph into index ranges, then measures every range
 * with Width and walks it again to place its glyphs. Wrap, Width and the placing loop each add up
 * kerning and advances by the same rule, so a change to one has to be made in the others or lines
 * will be broken, aligned and drawn by different widths.
 */
#include "platform/render/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/FontAtlas.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A half-open range of indexes into the decoded text. An empty range is a blank line, which still
// takes up a row.
struct Line {
    std::size_t begin;
    std::size_t end;
};

bool IsSpace(char32_t c) {
    return c == U' ';
}

// Splits one paragraph (no line feeds) into lines no wider than `width`.
void Wrap(FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end, float width,
          std::vector<Line>& lines) {
    std::size_t start = begin;
    while (true) {
        float used = 0.0f;
        std::size_t lastSpace = std::u32string::npos;
        std::size_t breakAt = end;
        std::size_t next = end;
        for (std::size_t i = start; i < end; ++i) {
            const char32_t c = text[i];
            const FontAtlas::Glyph& glyph = font.GlyphOf(c);
            // The first glyph of a line gets no kerning, as its predecessor stands on another line
            // or is a line feed.
            const float kerning = i > start ? font.Kerning(text[i - 1], c) : 0.0f;
            const float reach =
                used + kerning + std::max(glyph.advance, static_cast<float>(glyph.bearing.x + glyph.size.x));
            if (IsSpace(c)) {
                // Requiring i > start puts at least one character on each line, so the loop moves
                // on even when the width is 0. The 0.01 keeps rounding in the sums from breaking a
                // line that fits exactly.
                lastSpace = i;
            } else if (i > start && reach > width + 0.01f) {
                // Spaces may hang past the edge; a letter may not.
                const bool atSpace = lastSpace != std::u32string::npos && lastSpace > start;
                // With every glyph 10 wide and a width of 35, "ab cd" overflows at "c" (40), so
                // the line ends at index 2 and the next begins at 3; "abcd" has no space and
                // breaks before "d". A space at the line's very start is no break, since it would
                // leave an empty line.
                breakAt = atSpace ? lastSpace : i;
                next = atSpace ? lastSpace + 1 : i;
                break;
            }
            used += kerning + glyph.advance;
        }
        // An empty paragraph skips the loop above and still adds one empty line here, which keeps
        // blank lines in the text.
        lines.push_back({start, breakAt});
        if (breakAt == end) {
            return;
        }
        start = next;
        // Further spaces at the break are swallowed, and if nothing else remains, no extra line is
        // made for them.
        while (start < end && IsSpace(text[start])) {
            ++start;
        }
        if (start == end) {
            return;
        }
    }
}

// How far the line reaches from its pen start: its advances, or the last glyph's ink where that sticks out.
float Width(FontAtlas& font, const std::u32string& text, const Line& line) {
    float pen = 0.0f;
    float reach = 0.0f;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        if (i > line.begin) {
            pen += font.Kerning(text[i - 1], text[i]);
        }
        const FontAtlas::Glyph& glyph = font.GlyphOf(text[i]);
        // Overwritten for each glyph, so the last one decides; an empty line measures 0.
        reach = std::max(pen + static_cast<float>(glyph.bearing.x + glyph.size.x), pen + glyph.advance);
        pen += glyph.advance;
    }
    return reach;
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    // Each step consumes at least one byte, so the code points never outnumber the bytes.
    decoded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t codepoint = lead;
        // The smallest value that needs this sequence length; anything below it is overlong.
        char32_t least = 0;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                length = 2, codepoint = lead & 0x1Fu, least = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                length = 3, codepoint = lead & 0x0Fu, least = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                length = 4, codepoint = lead & 0x07u, least = 0x10000;
            } else {
                length = 0;
            }
            // The length is checked before any continuation byte is read, so a sequence cut off at
            // the end is invalid rather than read past the view.
            bool valid = length != 0 && i + length <= text.size();
            for (std::size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
                codepoint = (codepoint << 6) | (next & 0x3Fu);
            }
            valid = valid && codepoint >= least && codepoint <= 0x10FFFF &&
                    !(codepoint >= 0xD800 && codepoint <= 0xDFFF);
            if (!valid) {
                codepoint = kReplacement;
                // Only the lead byte is consumed, so decoding resumes at the very next byte: the
                // overlong pair C0 80 gives two replacements.
                length = 1;
            }
        }
        decoded.push_back(codepoint);
        i += length;
    }
    return decoded;
}

std::vector<TextLayout::Placed> TextLayout::Lay(FontAtlas& font, std::string_view text, const Rect& area,
                                                Text::Alignment alignment) {
    std::u32string decoded;
    for (const char32_t c : DecodeUtf8(text)) {
        if (c != U'\r') {
            decoded.push_back(c == U'\t' ? U' ' : c);
        }
    }
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (true) {
        // Without another line feed, npos is cut to the text's size, which ends the loop. A
        // trailing line feed therefore adds a blank last line, and empty text gives one line.
        const std::size_t end = std::min(decoded.find(U'\n', begin), decoded.size());
        Wrap(font, decoded, begin, end, area.size.x, lines);
        if (end == decoded.size()) {
            break;
        }
        begin = end + 1;
    }

    // Relies on the enum's values running row by row in threes: 5 is row 1, column 2, so middle
    // right.
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    // With ascender 12, descender -4 and line height 18, three lines make 16 + 36 = 52; centred on
    // y 100, the top is 126 and the first baseline 114.
    const float block = static_cast<float>(font.Ascender() - font.Descender() +
                                           static_cast<int>(lines.size() - 1) * font.LineHeight());
    const float top = row == 0   ? area.Max().y
                      : row == 1 ? area.Center().y + block * 0.5f
                                 : area.min.y + block;
    const float firstBaseline = std::round(top - static_cast<float>(font.Ascender()));

    std::vector<Placed> placed;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        Line line = lines[k];
        // Spaces hanging at the end would otherwise push centred and right-aligned lines to the
        // left.
        while (line.end > line.begin && IsSpace(decoded[line.end - 1])) {
            --line.end;
        }
        const float width = Width(font, decoded, line);
        const float left = column == 0   ? area.min.x
                           : column == 1 ? area.Center().x - width * 0.5f
                                         : area.Max().x - width;
        const float baseline = firstBaseline - static_cast<float>(k) * static_cast<float>(font.LineHeight());
        // Whole pixels rounded down all along, so ink never reaches past what Width measured.
        float pen = std::floor(left);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) {
                pen += font.Kerning(decoded[i - 1], decoded[i]);
            }
            const FontAtlas::Glyph& glyph = font.GlyphOf(decoded[i]);
            if (glyph.size.x > 0) {
                // The 0.001 stops a pen that rounding left just short of a whole pixel from
                // dropping back one. A bearing of 9 and a height of 11 put the bitmap's bottom 2
                // pixels below the baseline.
                const Vec2 min{std::floor(pen + 0.001f) + static_cast<float>(glyph.bearing.x),
                               baseline + static_cast<float>(glyph.bearing.y - glyph.size.y)};
                placed.push_back({min, min + Vec2(glyph.size), glyph.cell, glyph.size});
            }
            pen += glyph.advance;
        }
    }
    return placed;
}

}  // namespace platform
