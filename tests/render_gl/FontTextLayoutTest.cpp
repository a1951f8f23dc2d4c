// Fonts by name and the layout of texts: UTF-8, wrapping, line breaks and the atlases' caching. Headless:
// FreeType rasterises without a GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/TextLayout.h"
#include "tests/support/CaseName.h"
#include "tests/support/CleanProcessState.h"

namespace platform {
namespace {

// Gives each test its own font library over the real font folder. googletest builds a fresh
// fixture for every test, so no atlas, remembered failure or cached glyph carries over from one
// test to the next.
class FontTest : public testing_support::CleanProcessTest {
protected:
    // Only the echo is switched off; lines are still recorded, and the tests below read them back
    // through Log.
    FontTest() { Log::SetEcho(false); }

    // An empty name asks for the default font. The atlas belongs to fonts_, so the reference is
    // good only as long as the fixture lives.
    FontAtlas& Font(int size = 20) {
        FontAtlas* atlas = fonts_.Atlas("", size);
        EXPECT_NE(atlas, nullptr);
        return *atlas;
    }
    // How many lines the glyphs sit on: glyph tops within a line differ by less than half a line height.
    static std::size_t Lines(FontAtlas& font, const std::vector<TextLayout::Placed>& glyphs) {
        std::vector<float> tops;
        for (const TextLayout::Placed& glyph : glyphs) {
            tops.push_back(glyph.max.y);
        }
        // Glyphs arrive in layout order with tops that vary within a line, so they are sorted
        // first; afterwards a large step between neighbours can only mean a new line.
        std::ranges::sort(tops);
        // No glyphs means no lines; otherwise the lowest top opens the first line and each big gap
        // adds one. With a line height of 24, tops of 10, 12 and 34 have gaps of 2 and 22; only
        // the second exceeds 12, so the count is 2.
        std::size_t lines = tops.empty() ? 0 : 1;
        for (std::size_t i = 1; i < tops.size(); ++i) {
            lines += tops[i] - tops[i - 1] > static_cast<float>(font.LineHeight()) * 0.5f ? 1 : 0;
        }
        return lines;
    }

    FontLibrary fonts_{std::filesystem::path(SNIPER_CONTENT_DIR) / "fonts"};
};

// Compares pointers, not contents: the same font and size must give the very same atlas, whether
// the font is named, left empty or reached through the fallback.
TEST_F(FontTest, AtlasesAreKeptPerFontAndSizeAndUnknownFontsFallBackOnce) {
    EXPECT_EQ(fonts_.Atlas("", 20), fonts_.Atlas(FontLibrary::kDefaultFont, 20));
    EXPECT_NE(fonts_.Atlas("", 20), fonts_.Atlas("", 21));
    EXPECT_EQ(fonts_.Atlas("NoSuchFont", 20), fonts_.Atlas("", 20));
    // A second size of a font already found missing. It must not log again, so the failure has to
    // be remembered by font name and not by name and size together.
    fonts_.Atlas("NoSuchFont", 30);
    const auto lines = Log::Lines();
    EXPECT_EQ(
        std::ranges::count_if(
            lines, [](const LogLine& line) { return line.text.find("NoSuchFont.ttf") != std::string::npos; }),
        1);
}

// With no default font there is nothing left to fall back to, so the library returns null. The log
// must hold the full path of the file it looked for, which is why the expected text is built from
// the same folder.
TEST_F(FontTest, FolderWithoutTheDefaultFontDrawsNoTextAndSaysSo) {
    FontLibrary empty{std::filesystem::path(SNIPER_CONTENT_DIR) / "no-fonts-here"};
    EXPECT_EQ(empty.Atlas("", 20), nullptr);
    EXPECT_TRUE(Log::Contains(
        "no font file '" +
        (std::filesystem::path(SNIPER_CONTENT_DIR) / "no-fonts-here" / "DejaVuSans.ttf").string() +
        "': text is not drawn"));
}

TEST_F(FontTest, WrapsAtSpacesWithinTheWidth) {
    FontAtlas& font = Font();
    const Rect area{{0, 0}, {100, 400}};
    const auto glyphs =
        TextLayout::Lay(font, "one two three four five six", area, Text::Alignment::UpperLeft);
    // 3 + 3 + 5 + 4 + 4 + 3 letters make 22, so a letter lost or doubled at a wrap would show
    // here.
    EXPECT_EQ(glyphs.size(), 22u);  // the letters; spaces have no ink
    for (const TextLayout::Placed& glyph : glyphs) {
        // The left edge has 2 pixels of slack because a glyph's ink may begin slightly before its
        // pen position. The right edge has none.
        EXPECT_GE(glyph.min.x, area.min.x - 2);
        EXPECT_LE(glyph.max.x, area.Max().x);
    }
    // A lower bound, so the test doesn't depend on exactly which words share a line.
    EXPECT_GE(Lines(font, glyphs), 3u);
}

TEST_F(FontTest, LineFeedsBreakAndAWordWiderThanTheRectangleBreaksBetweenLetters) {
    FontAtlas& font = Font();
    // Wide enough for either text on one line, so only the line feed can cause a break.
    const Rect wide{{0, 0}, {1000, 400}};
    EXPECT_EQ(Lines(font, TextLayout::Lay(font, "150\nCOINS", wide, Text::Alignment::MiddleCenter)), 2u);
    // A carriage return before the feed must not change the number of lines that hold glyphs.
    EXPECT_EQ(Lines(font, TextLayout::Lay(font, "150\r\nCOINS", wide, Text::Alignment::MiddleCenter)), 2u);
    const Rect narrow{{0, 0}, {40, 400}};
    // There is no space to wrap at, so the word itself has to be split, and all ten letters must
    // still be placed.
    const auto glyphs = TextLayout::Lay(font, "WWWWWWWWWW", narrow, Text::Alignment::UpperLeft);
    EXPECT_EQ(glyphs.size(), 10u);
    for (const TextLayout::Placed& glyph : glyphs) {
        EXPECT_LE(glyph.max.x, narrow.Max().x);
    }
    // Four lines or more means at most three letters fit side by side: four to a line would need
    // only three lines.
    EXPECT_GE(Lines(font, glyphs), 4u);
}

TEST_F(FontTest, GlyphsAreCachedInTheAtlasWithoutOverlapping) {
    FontAtlas& font = Font(64);
    const auto glyphs = TextLayout::Lay(
        font, "The quick brown fox jumps over the lazy dog 0123456789 ABCDEFGHIJKLMNOPQRSUVWXYZ",
        {{0, 0}, {4000, 100}}, Text::Alignment::UpperLeft);
    // Read after the layout, because laying out text is what puts glyphs into the atlas and may
    // make it grow. The cells are checked against this final size.
    const glm::ivec2 atlas = font.AtlasSize();
    std::vector<std::pair<glm::ivec2, glm::ivec2>> cells;
    for (const TextLayout::Placed& glyph : glyphs) {
        ASSERT_GE(glyph.cell.x, 0);
        ASSERT_GE(glyph.cell.y, 0);
        ASSERT_LE(glyph.cell.x + glyph.size.x, atlas.x);
        ASSERT_LE(glyph.cell.y + glyph.size.y, atlas.y);
        // A repeated letter reuses its cell, so cells are told apart by their corner. Without this
        // filter the pairwise check below would compare a cell with itself and report an overlap.
        const auto same = [&](const auto& cell) { return cell.first == glyph.cell; };
        if (std::ranges::find_if(cells, same) == cells.end()) {
            cells.emplace_back(glyph.cell, glyph.size);
        }
    }
    for (std::size_t a = 0; a < cells.size(); ++a) {
        for (std::size_t b = a + 1; b < cells.size(); ++b) {
            const glm::ivec2 lowA = cells[a].first;
            const glm::ivec2 highA = lowA + cells[a].second;
            const glm::ivec2 lowB = cells[b].first;
            const glm::ivec2 highB = lowB + cells[b].second;
            // Two cells are apart if they are separated on at least one axis. The high corner is
            // exclusive, so touching is allowed: x from 0 to 10 and x from 10 to 20 pass because
            // 10 <= 10.
            const bool apart =
                highA.x <= lowB.x || highB.x <= lowA.x || highA.y <= lowB.y || highB.y <= lowA.y;
            ASSERT_TRUE(apart) << "cells " << a << " and " << b << " overlap";
        }
    }
    EXPECT_GT(atlas.y, 128) << "64-pixel glyphs outgrow the first rows";
    // Ink really is in the cells: the 'T' at the start has coverage.
    const TextLayout::Placed& t = glyphs.front();
    int ink = 0;
    for (int y = 0; y < t.size.y; ++y) {
        for (int x = 0; x < t.size.x; ++x) {
            // Coverage holds one value per pixel, row after row, with the atlas width as the
            // stride: in an atlas 512 wide, column 3 of row 2 is at 2 * 512 + 3 = 1027. Each
            // comparison adds 1 for a pixel more than half covered.
            ink += font.Coverage()[static_cast<std::size_t>((t.cell.y + y) * atlas.x + t.cell.x + x)] > 128;
        }
    }
    EXPECT_GT(ink, 50);
}

struct Utf8Case {
    std::string name;
    std::string text;
    std::u32string expected;
};

// googletest finds this by argument lookup and prints the case's name in place of a dump of its
// bytes.
void PrintTo(const Utf8Case& c, std::ostream* out) {
    *out << c.name;
}

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesOrReplaces) {
    EXPECT_EQ(TextLayout::DecodeUtf8(GetParam().text), GetParam().expected);
}

// In the valid cases the lead byte and its followers join into one code point: C3 A9 gives 3 * 64
// + 41 = 233, which is E9. In the malformed ones each bad byte becomes its own replacement
// character, so the three-byte surrogate yields three, and decoding resumes at the next byte, as
// the 'x' after the stray one shows. The euro literal is split before "5" because a hex escape
// would otherwise swallow that digit.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Test,
                         testing::Values(Utf8Case{"Ascii", "Go!", U"Go!"},
                                         Utf8Case{"TwoBytes", "caf\xC3\xA9", U"caf\u00E9"},
                                         Utf8Case{"ThreeBytes",
                                                  "\xE2\x82\xAC"
                                                  "5",
                                                  U"\u20AC5"},
                                         Utf8Case{"FourBytes", "\xF0\x9F\x8E\xAF", U"\U0001F3AF"},
                                         Utf8Case{"CutShort", "a\xC3", U"a\uFFFD"},
                                         Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                                         Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                                         Utf8Case{"StrayContinuation", "\x80x", U"\uFFFDx"}),
                         CaseName());

}  // namespace
}  // namespace platform
