// The sprite pictures: loaded on first use, released by a sweep that finds them unused, loaded again after.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/PictureLibrary.h"
#include "platform/render/gl/PictureTexture.h"
#include "platform/render/gl/PngFile.h"
#include "platform/render/gl/QuadBatch.h"
#include "tests/store/TempDir.h"
#include "tests/support/CaseName.h"
#include "tests/support/GlTestWindow.h"

namespace platform {
namespace {

// Fills a temporary folder with two valid one-pixel pictures and one broken file, then opens a
// library on it. Pictures are read when first asked for, so a test may still add files of its own
// after SetUp.
class PictureLibraryTest : public testing_support::GlTestWindow {
protected:
    void SetUp() override {
        GlTestWindow::SetUp();
        // A skip inside the base SetUp returns only from that function, so it has to be checked
        // here before any work that needs the window.
        if (IsSkipped()) {
            return;
        }
        Log::SetEcho(false);
        for (const char* name : {"coin", "star"}) {
            std::string error;
            ASSERT_TRUE(PngFile::Write(folder_.Path() / (std::string(name) + ".png"),
                                       PngImage{1, 1, {255, 255, 255, 255}}, error))
                << error;
        }
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the library looks for it.
        std::ofstream(folder_.Path() / "broken.png") << "not a picture";
        library_ = std::make_unique<PictureLibrary>(folder_.Path());
    }
    void TearDown() override { library_.reset(); }  // while the context is still current

    // Counts over the whole log, so the tests compare running totals: an unchanged total means
    // nothing new was logged.
    static int Warnings() {
        int count = 0;
        for (const LogLine& line : Log::Lines()) {
            count += line.level == LogLevel::Warning ? 1 : 0;
        }
        return count;
    }

    TempDir folder_;
    std::unique_ptr<PictureLibrary> library_;
};

// Walks one library through two sweeps. What counts is whether a picture was asked for between
// BeginSweep and EndSweep, not whether it was used before.
TEST_F(PictureLibraryTest, ASweepReleasesThePicturesNotAskedForAndTheyLoadAgainWhenAsked) {
    ASSERT_NE(library_->Find("coin"), nullptr);
    ASSERT_NE(library_->Find("star"), nullptr);
    EXPECT_EQ(library_->Find("broken"), nullptr);
    EXPECT_EQ(Warnings(), 1);

    // Both pictures are loaded at this point, but only "coin" is asked for again inside the sweep,
    // so "star" is released at its end.
    library_->BeginSweep();
    EXPECT_NE(library_->Find("coin"), nullptr);
    library_->EndSweep();
    EXPECT_TRUE(library_->IsLoaded("coin"));
    EXPECT_FALSE(library_->IsLoaded("star"));

    // An empty sweep: having survived the previous one doesn't protect "coin".
    library_->BeginSweep();
    library_->EndSweep();
    EXPECT_FALSE(library_->IsLoaded("coin")) << "nothing was asked for in that sweep";
    EXPECT_NE(library_->Find("star"), nullptr);
    EXPECT_TRUE(library_->IsLoaded("star"));
    // The failed picture still answers null after two sweeps, and the warning total stays at 1, so
    // a sweep must not forget failures.
    EXPECT_EQ(library_->Find("broken"), nullptr);
    EXPECT_EQ(Warnings(), 1) << "a picture that failed is not read nor logged again";
}

TEST_F(PictureLibraryTest, PicturesAskedForOutsideASweepStay) {
    ASSERT_NE(library_->Find("coin"), nullptr);
    // With no sweep begun, ending one must release nothing.
    library_->EndSweep();
    EXPECT_TRUE(library_->IsLoaded("coin"));
    // The earlier request for "coin" came before this sweep and doesn't count, while loading
    // "star" inside it counts as asking for it.
    library_->BeginSweep();
    ASSERT_NE(library_->Find("star"), nullptr) << "a picture first loaded within the sweep";
    library_->EndSweep();
    EXPECT_TRUE(library_->IsLoaded("star"));
    EXPECT_FALSE(library_->IsLoaded("coin"));
}

// A 2x1 picture, its pixels as stored (straight alpha), the texture format it loads in, and the colour its
// first pixel draws in over white.
struct FormatCase {
    std::string name;
    std::vector<std::uint8_t> rgba;
    PictureTexture::Format format;
    testing_support::Rgba drawn;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

// Uses WithParamInterface because the fixture it extends is already a googletest test class; the
// library and folder come from there.
class PictureFormatTest : public PictureLibraryTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(PictureFormatTest, APictureTakesTheFewestBytesThatStillDrawItsOwnColours) {
    const FormatCase& c = GetParam();
    std::string error;
    // Written after the library was created, and found all the same because "picture" has not been
    // asked for before.
    ASSERT_TRUE(PngFile::Write(folder_.Path() / "picture.png", PngImage{2, 1, c.rgba}, error)) << error;
    PictureTexture* picture = library_->Find("picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetFormat(), c.format);

    // The left texel's centre drawn one to one reads that texel alone.
    QuadBatch batch;
    // White behind the picture makes its alpha visible in the result: the more see-through a
    // pixel, the closer it comes to 255.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.Begin(Vec2(size_));
    batch.SetTexture(*picture);
    // The picture is 2x1 and so is the rectangle, with texture coordinates spanning 0 to 1, so
    // each texel covers exactly one pixel.
    batch.AddRect(Vec2(0.0f), Vec2(2.0f, 1.0f), Vec2(0.0f), Vec2(1.0f), Vec4(1.0f));
    batch.Flush();
    const testing_support::Rgba pixel = PixelAt(0, 0);
    // One step of tolerance absorbs rounding when colours are premultiplied and blended.
    EXPECT_NEAR(pixel.r, c.drawn.r, 1);
    EXPECT_NEAR(pixel.g, c.drawn.g, 1);
    EXPECT_NEAR(pixel.b, c.drawn.b, 1);
}

// The drawn colours follow from blending over white. Grey 200 at alpha 128 gives 200 * 128 / 255 +
// 255 * 127 / 255, about 227; black at alpha 64 leaves 255 - 64 = 191. The format depends on every
// pixel: black with varying alpha fits Shade, while a single pixel of 10, 10, 11 is enough to need
// full colour.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureFormatTest,
                         testing::Values(FormatCase{"OpaqueGrey",
                                                    {200, 200, 200, 255, 10, 10, 10, 255},
                                                    PictureTexture::Format::Grey,
                                                    {200, 200, 200, 255}},
                                         FormatCase{"SeeThroughGrey",
                                                    {200, 200, 200, 128, 0, 0, 0, 0},
                                                    PictureTexture::Format::GreyAlpha,
                                                    {227, 227, 227, 255}},
                                         FormatCase{"BlackShading",
                                                    {0, 0, 0, 64, 0, 0, 0, 255},
                                                    PictureTexture::Format::Shade,
                                                    {191, 191, 191, 255}},
                                         FormatCase{"Coloured",
                                                    {200, 100, 50, 255, 200, 200, 200, 255},
                                                    PictureTexture::Format::PremultipliedRgba,
                                                    {200, 100, 50, 255}},
                                         FormatCase{"GreyButOnePixel",
                                                    {200, 200, 200, 255, 10, 10, 11, 255},
                                                    PictureTexture::Format::PremultipliedRgba,
                                                    {200, 200, 200, 255}}),
                         CaseName());

TEST_F(PictureLibraryTest, APictureGetsItsMipmapsOnlyOnceDrawnSmallerThanItIs) {
    std::string error;
    // 4 * 2 pixels of 4 bytes each make the 32 bytes, all opaque white.
    ASSERT_TRUE(PngFile::Write(folder_.Path() / "wide.png",
                               PngImage{4, 2, std::vector<std::uint8_t>(32, 255)}, error))
        << error;
    PictureTexture* picture = library_->Find("wide");
    ASSERT_NE(picture, nullptr);
    picture->PrepareToDraw({4.0f, 2.0f});
    picture->PrepareToDraw({8.0f, 4.0f});
    EXPECT_FALSE(picture->HasMipmaps()) << "drawn at its size or larger";
    // The width of 8 is larger than the picture's 4, but 1.5 is below its height of 2; one
    // shrunken axis is enough.
    picture->PrepareToDraw({8.0f, 1.5f});
    EXPECT_TRUE(picture->HasMipmaps()) << "drawn smaller on one axis";
}

}  // namespace
}  // namespace platform
