// The UI's triangle batch: where its draw calls break, and what plain, opaque and textured triangles leave in
// the framebuffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/PictureTexture.h"
#include "platform/render/gl/QuadBatch.h"
#include "tests/support/CaseName.h"
#include "tests/support/GlTestWindow.h"

namespace platform {
namespace {

// Red at full strength with alpha 1, where premultiplied and straight colour are the same.
constexpr Vec4 kOpaqueRed{1, 0, 0, 1};
constexpr Vec4 kHalfRed{0.5f, 0, 0, 0.5f};  // premultiplied

// Provides a batch already begun on a blue framebuffer, plus a green and a white texture. A test
// then picks a colour or texture, adds squares and calls Flush before it reads pixels or the draw
// count.
class QuadBatchTest : public testing_support::GlTestWindow {
protected:
    void SetUp() override {
        GlTestWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        batch_ = std::make_unique<QuadBatch>();
        // One texel per texture, so every texture coordinate gives the same colour and only tint
        // and blending affect the result.
        const std::uint8_t green[] = {0, 255, 0, 255};
        const std::uint8_t white[] = {255, 255, 255, 255};
        green_ = std::make_unique<PictureTexture>(PictureTexture::Format::PremultipliedRgba, false);
        green_->Upload({1, 1}, green);
        white_ = std::make_unique<PictureTexture>(PictureTexture::Format::PremultipliedRgba, false);
        white_->Upload({1, 1}, white);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The batch takes the window's size in pixels, so the coordinates in the tests match those
        // given to PixelAt.
        batch_->Begin(Vec2(size_));
    }
    void TearDown() override {
        // While the context is still current.
        batch_.reset();
        green_.reset();
        white_.reset();
    }

    // A 10-pixel square at column `slot` of the bottom row.
    void AddSquare(int slot, const Vec4& color) {
        // Slot 2 covers x from 20 to 30. Neighbouring squares touch without overlapping, and the
        // middle of a slot is at slot * 10 + 5.
        const Vec2 min{static_cast<float>(slot * 10), 0.0f};
        batch_->AddRect(min, min + Vec2(10.0f), Vec2(0.0f), Vec2(1.0f), color);
    }

    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<PictureTexture> green_;
    std::unique_ptr<PictureTexture> white_;
};

// One square per letter: 'o' opaque plain red, 'h' half see-through plain red, 'g' the green texture, 'w'
// the white one, 'G' the green texture replacing what is under it.
struct BatchCase {
    std::string name;
    std::string squares;
    int draws;
};

void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.name;
}

class QuadBatchBreakTest : public QuadBatchTest, public testing::WithParamInterface<BatchCase> {};

// The source is set again before every square, even when it hasn't changed, so the batch itself
// has to notice that nothing differs and keep the run going.
TEST_P(QuadBatchBreakTest, DrawsOnceForEachRunOfOneTextureAndOneBlending) {
    int slot = 0;
    for (const char square : GetParam().squares) {
        switch (square) {
            case 'o':
            // Both letters make the same call; they differ only in the colour passed to AddSquare,
            // so the batch must tell opaque from see-through by alpha.
            case 'h':
                batch_->SetPlainColour();
                break;
            case 'g':
                batch_->SetTexture(*green_);
                break;
            case 'G':
                batch_->SetTexture(*green_, true);
                break;
            default:
                batch_->SetTexture(*white_);
        }
        // The textures are tinted with the opaque colour too, so their runs break by texture or by
        // replacing, not by a change of tint.
        AddSquare(slot++, square == 'h' ? kHalfRed : kOpaqueRed);
    }
    batch_->Flush();
    // Counted after Flush, which draws the last pending run.
    EXPECT_EQ(batch_->DrawCount(), GetParam().draws);
}

// Squares are drawn in the order they were added: "gwg" takes 3 draws, as the two green squares
// are not brought together across the white one. In "gGg" the texture stays the same and only the
// blending changes, which also makes 3.
INSTANTIATE_TEST_SUITE_P(Runs, QuadBatchBreakTest,
                         testing::Values(BatchCase{"Nothing", "", 0},
                                         BatchCase{"OpaquePlainColoursShareOne", "ooo", 1},
                                         BatchCase{"SeeThroughPlainColoursShareOne", "hhh", 1},
                                         BatchCase{"OpacityChangesBreakIt", "oho", 3},
                                         BatchCase{"OneTextureSharesOne", "ggg", 1},
                                         BatchCase{"TextureChangesBreakIt", "gwg", 3},
                                         BatchCase{"PlainColourBetweenTexturesBreaksIt", "gog", 3},
                                         BatchCase{"ReplacingBreaksIt", "gGg", 3}),
                         CaseName());

TEST_F(QuadBatchTest, OpaquePlainColoursReplaceWhatIsUnderAndSeeThroughOnesBlendOverIt) {
    batch_->SetPlainColour();
    AddSquare(0, kOpaqueRed);
    AddSquare(1, kHalfRed);
    AddSquare(2, {0.2f, 0.2f, 0.2f, 2.0f});  // an alpha past 1 is as opaque as 1
    batch_->Flush();
    const testing_support::Rgba opaque = PixelAt(5, 5);
    EXPECT_EQ(opaque.r, 255);
    EXPECT_EQ(opaque.b, 0);
    const testing_support::Rgba halfway = PixelAt(15, 5);
    // Premultiplied blending adds the source to what is under it times 1 - alpha: red is 0.5 and
    // blue is 1 * (1 - 0.5) = 0.5, each about 128.
    EXPECT_NEAR(halfway.r, 128, 2);
    EXPECT_NEAR(halfway.b, 128, 2);
    const testing_support::Rgba grey = PixelAt(25, 5);
    // 0.2 * 255 is 51. Blue matches red, so none of the blue background came through.
    EXPECT_NEAR(grey.r, 51, 2);
    EXPECT_NEAR(grey.b, 51, 2);
    EXPECT_EQ(PixelAt(35, 5).b, 255) << "nothing drawn past the squares";
}

TEST_F(QuadBatchTest, TexturesBlendOverWhatIsUnderUnlessTheyReplaceIt) {
    // A single value fills all four components, scaling colour and alpha alike, as premultiplied
    // colour requires.
    const Vec4 halfSeen{0.5f};  // the texture at half alpha, premultiplied
    batch_->SetTexture(*green_);
    AddSquare(0, halfSeen);
    batch_->SetTexture(*green_, true);
    AddSquare(1, halfSeen);
    batch_->Flush();
    const testing_support::Rgba blended = PixelAt(5, 5);
    // Half the green is added to half of the blue beneath it.
    EXPECT_NEAR(blended.g, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);
    const testing_support::Rgba replaced = PixelAt(15, 5);
    // The green is halved here as well, but the blue is gone although alpha is only 0.5: replacing
    // ignores what was there.
    EXPECT_NEAR(replaced.g, 128, 2);
    EXPECT_EQ(replaced.b, 0);
}

}  // namespace
}  // namespace platform
