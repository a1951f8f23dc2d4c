// The UI drawn from scene objects: where images and texts put their pixels, blending, fills, sprites, the
// draw order against the hit order, and full-screen pictures.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/gl/CanvasRenderer.h"
#include "platform/render/gl/PngFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Text.h"
#include "tests/store/TempDir.h"
#include "tests/support/CaseName.h"
#include "tests/support/GlTestWindow.h"
#include "tests/support/UiTrees.h"

namespace platform {
namespace {

using testing_support::Rgba;

constexpr Vec4 kRed{1, 0, 0, 1};
constexpr Vec4 kGreen{0, 1, 0, 1};
constexpr Vec4 kBlue{0, 0, 1, 1};
constexpr Vec4 kWhite{1, 1, 1, 1};

// A hidden window whose screen is the UI's, a running engine with an empty scene to build UI in, and a
// content folder of our own: the game's fonts and a test picture "quadrants" (red, green over blue, white).
class CanvasRendererTest : public testing_support::GlTestWindow {
protected:
    // Builds everything in the order the renderer needs it: the window, the screen size, a running
    // scene, the content files, and last the renderer reading from that folder.
    void SetUp() override {
        GlTestWindow::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked about
        // here; without this the code below would go on with no window to draw in.
        if (IsSkipped()) {
            return;
        }
        // With the screen as large as the window, one canvas unit is one pixel, and the tests can
        // use the same numbers for rectangles and for the pixels they read.
        Screen::SetSize(size_.x, size_.y);
        Log::SetEcho(false);
        engine_ = std::make_unique<Engine>();
        engine_->GetScenes().Register("Empty", [](Scene&) { return true; });
        engine_->GetScenes().Load("Empty");
        engine_->StepFrames(1);
        std::filesystem::create_directory(content_.Path() / "pictures");
        // The fonts are linked, not copied, while pictures is a real folder of our own, so the
        // files written below never land in the game's content.
        std::filesystem::create_directory_symlink(std::filesystem::path(SNIPER_CONTENT_DIR) / "fonts",
                                                  content_.Path() / "fonts");
        // Four bytes for each pixel, with the top row first.
        PngImage quadrants{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test draws without its
        // picture.
        ASSERT_TRUE(PngFile::Write(content_.Path() / "pictures" / "quadrants.png", quadrants, error))
            << error;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything tries to read it as a picture.
        std::ofstream(content_.Path() / "pictures" / "broken.png") << "not a picture";
        renderer_ = std::make_unique<CanvasRenderer>(content_.Path());
    }
    void TearDown() override {
        renderer_.reset();  // while the context is still current
        // The screen size is shared by the whole process, so it is put back for the tests that
        // follow. This also runs after a skip, when renderer_ is empty and resetting it does
        // nothing.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    Scene& scene() { return engine_->GetScene(); }

    SceneObject& AddCanvas(const std::string& name, int sortOrder = 0) {
        return testing_support::AddCanvas(scene(), name, sortOrder);
    }
    // The position is the element's lower left corner, measured from the lower left corner of its
    // parent: a child at {10, 10} in a parent at {200, 0} starts at pixel 210, 10.
    SceneObject& AddElement(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        return testing_support::AddElement(scene(), parent, name, position, size);
    }
    Image& AddImage(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Vec4 color) {
        Image& image = AddElement(parent, name, position, size).AddComponent<Image>();
        image.color = color;
        return image;
    }
    // Leaves the colour as Text makes it; a test that needs a certain colour sets it on the
    // returned label.
    Text& AddText(SceneObject& parent, Vec2 position, Vec2 size, std::string text,
                  Text::Alignment alignment) {
        Text& label = AddElement(parent, "Label", position, size).AddComponent<Text>();
        label.text = std::move(text);
        label.fontSize = 20;
        label.alignment = alignment;
        return label;
    }

    // Draws the scene over black.
    void Draw() {
        // Clearing on each call lets a test draw several times and see only the latest picture.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_->Draw(scene(), size_);
    }
    // The whole framebuffer, rows from the bottom.
    std::vector<Rgba> Pixels() const {
        std::vector<Rgba> pixels(static_cast<std::size_t>(size_.x * size_.y));
        // Rows are packed with no padding, so the pixel at x, y is element y * width + x.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The engine and the renderer stay empty when the window's set-up skips the test.
    std::unique_ptr<Engine> engine_;
    TempDir content_;
    std::unique_ptr<CanvasRenderer> renderer_;
};

// Within a few levels: sprites are sampled between texel centres, so their colours blur a little.
void ExpectColor(Rgba pixel, Vec4 expected, const std::string& where, int tolerance = 8) {
    // Channels from 0 to 1 are scaled to bytes and rounded, so 0.45 becomes 115. Only red, green
    // and blue are compared; alpha is left out.
    const int want[] = {static_cast<int>(std::lround(expected.x * 255)),
                        static_cast<int>(std::lround(expected.y * 255)),
                        static_cast<int>(std::lround(expected.z * 255))};
    const int got[] = {pixel.r, pixel.g, pixel.b};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(got[c], want[c], tolerance) << where << " channel " << c;
    }
}

TEST_F(CanvasRendererTest, ImageCoversExactlyItsRectangle) {
    AddImage(AddCanvas("Canvas"), "Box", {40, 30}, {100, 50}, kRed);
    Draw();
    // The rectangle runs from 40, 30 to 140, 80 with its far edges excluded, so the last pixels
    // covered are 139 and 79. The points tried below lie one pixel beyond each of the four sides.
    ExpectColor(PixelAt(40, 30), kRed, "bottom-left pixel");
    ExpectColor(PixelAt(139, 79), kRed, "top-right pixel");
    ExpectColor(PixelAt(90, 55), kRed, "middle");
    for (const glm::ivec2 outside :
         {glm::ivec2(39, 55), glm::ivec2(140, 55), glm::ivec2(90, 29), glm::ivec2(90, 80)}) {
        ExpectColor(PixelAt(outside.x, outside.y), Vec4(0, 0, 0, 1), "just outside");
    }
}

TEST_F(CanvasRendererTest, InactiveDisabledAndUnparentedImagesDrawNothing) {
    SceneObject& canvas = AddCanvas("Canvas");
    AddImage(canvas, "Hidden", {0, 0}, {100, 100}, kRed).GetSceneObject().SetActive(false);
    AddImage(canvas, "Off", {100, 0}, {100, 100}, kRed).SetEnabled(false);
    SceneObject& loose = scene().CreateObject("Loose");
    loose.AddComponent<RectTransform>().sizeDelta = {100, 100};
    loose.AddComponent<Image>().color = kRed;  // centred on the screen, but under no canvas
    // The canvas object stays active here and only its Canvas component is disabled, which must be
    // enough to hide the image under it.
    AddCanvas("OffCanvas").GetComponent<Canvas>()->SetEnabled(false);
    AddImage(*scene().FindByPath("OffCanvas"), "UnderOffCanvas", {200, 100}, {50, 50}, kRed);
    Draw();
    // All the images are red, so a single red value anywhere means one was drawn. The ASSERT stops
    // at the first such pixel instead of reporting thousands.
    for (const Rgba pixel : Pixels()) {
        ASSERT_EQ(pixel.r, 0);
    }
}

TEST_F(CanvasRendererTest, ControlThatCannotBeUsedDrawsGreyedWithItsLabel) {
    SceneObject& canvas = AddCanvas("Canvas");
    Image& live = AddImage(canvas, "Live", {0, 0}, {100, 100}, kRed);
    // The live image has a Button as well, so the greying of the other one comes from interactable
    // alone and not from being a control.
    live.GetSceneObject().AddComponent<Button>();
    Image& dead = AddImage(canvas, "Dead", {100, 0}, {100, 100}, kRed);
    dead.GetSceneObject().AddComponent<Button>().interactable = false;
    AddImage(dead.GetSceneObject(), "Label", {25, 25}, {50, 50}, kWhite);
    Draw();
    ExpectColor(PixelAt(50, 50), kRed, "interactable");
    // Red 1 times grey 0.6 at alpha 0.5 gives 0.3.
    ExpectColor(PixelAt(110, 10), Vec4(0.3f, 0, 0, 1), "not interactable: 0.6 grey at half alpha over black");
    // The white label adds 0.6 * 0.5 = 0.3 to each channel and lets half of the 0.3 red below
    // through: 0.3 + 0.15 = 0.45 red, and 0.3 for green and blue.
    ExpectColor(PixelAt(150, 50), Vec4(0.45f, 0.3f, 0.3f, 1), "its label greys with it, over the greyed red");
    // No frame is stepped between the change and the next Draw, so the state has to be read while
    // drawing.
    dead.GetSceneObject().GetComponent<Button>()->interactable = true;
    Draw();
    ExpectColor(PixelAt(110, 10), kRed, "usable again");
}

// One pairing of an image's own alpha with a cross-fade alpha, and the red byte a full red image
// then leaves over black.
struct AlphaCase {
    std::string name;
    float colorAlpha;
    float fadeAlpha;
    int expected;  // the red channel drawn over black
};

// gtest finds this by argument lookup and prints the case's name; without it a failure would show
// the struct as raw bytes.
void PrintTo(const AlphaCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasAlphaTest : public CanvasRendererTest, public testing::WithParamInterface<AlphaCase> {};

TEST_P(CanvasAlphaTest, BlendsByTheDrawnAlpha) {
    Image& image =
        AddImage(AddCanvas("Canvas"), "Veil", {0, 0}, {100, 100}, {1, 0, 0, GetParam().colorAlpha});
    // A duration of 0 makes the fade take hold at once; no frame is stepped before the Draw.
    image.CrossFadeAlpha(GetParam().fadeAlpha, 0.0f, false);
    Draw();
    EXPECT_NEAR(PixelAt(50, 50).r, GetParam().expected, 2);
}

INSTANTIATE_TEST_SUITE_P(Alphas, CanvasAlphaTest,
                         testing::Values(AlphaCase{"ColourAlpha", 0.5f, 1.0f, 128},
                                         AlphaCase{"FadeAlpha", 1.0f, 0.25f, 64},
                                         AlphaCase{"BothMultiply", 0.5f, 0.5f, 64},
                                         AlphaCase{"FadeAboveOneIsClamped", 0.5f, 4.0f, 255},
                                         AlphaCase{"Transparent", 0.0f, 1.0f, 0}),
                         CaseName());

// One way of filling an image, with points on both sides of the edge it should produce.
struct FillCase {
    std::string name;
    Image::FillMethod method;
    // What the number means depends on the method. In the cases below 0 is left, 1 right for
    // horizontal; 0 bottom, 1 top for vertical; 0 bottom, 2 top for a full circle; and 0 bottom
    // left, 2 top right for a quarter.
    int origin;
    // Gives the direction of the radial sweeps; the horizontal and vertical cases all pass true.
    bool clockwise;
    float amount;
    std::vector<Vec2> filled;  // points in the image's unit square that must show its colour
    std::vector<Vec2> empty;   // and points that must not
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasFillTest : public CanvasRendererTest, public testing::WithParamInterface<FillCase> {};

TEST_P(CanvasFillTest, ShowsOnlyTheFilledPart) {
    const FillCase& fill = GetParam();
    // The image is neither at the origin nor square, so mixing up position and size, or the two
    // axes, would move the sampled points off their places.
    const Vec2 at{60, 40};
    const Vec2 size{200, 100};
    Image& image = AddImage(AddCanvas("Canvas"), "Bar", at, size, kGreen);
    image.type = Image::Type::Filled;
    image.fillMethod = fill.method;
    image.fillOrigin = fill.origin;
    image.fillClockwise = fill.clockwise;
    image.SetFillAmount(fill.amount);
    Draw();
    const auto pixel = [&](Vec2 unit) {
        // Maps a point of the unit square, with y going up, to a pixel: {0.3, 0.2} becomes 60 +
        // 0.3 * 200 = 120 and 40 + 0.2 * 100 = 60.
        const Vec2 point = at + unit * size;
        return PixelAt(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    for (const Vec2 unit : fill.filled) {
        // The values are exact, without a tolerance, because a plain colour has no blur; the
        // points therefore have to keep clear of the edge of the fill.
        EXPECT_EQ(pixel(unit).g, 255) << "should be filled at " << unit.x << ", " << unit.y;
    }
    for (const Vec2 unit : fill.empty) {
        EXPECT_EQ(pixel(unit).g, 0) << "should be empty at " << unit.x << ", " << unit.y;
    }
}

using Fill = Image::FillMethod;
// A quarter of a full circle, clockwise from the bottom, sweeps towards the left and fills the
// lower left quadrant. Half of a 180 degree sweep about the bottom edge starts at the left and
// reaches straight up, so it fills the left half. Half of a quarter sweep stops at the corner's
// diagonal, which is why its points lie on either side of it.
INSTANTIATE_TEST_SUITE_P(
    Fills, CanvasFillTest,
    testing::Values(
        FillCase{"HorizontalFromLeft",
                 Fill::Horizontal,
                 0,
                 true,
                 0.5f,
                 {{0.05f, 0.5f}, {0.45f, 0.5f}},
                 {{0.55f, 0.5f}, {0.95f, 0.5f}}},
        FillCase{"HorizontalFromRight", Fill::Horizontal, 1, true, 0.25f, {{0.8f, 0.5f}}, {{0.7f, 0.5f}}},
        FillCase{"VerticalFromBottom", Fill::Vertical, 0, true, 0.5f, {{0.5f, 0.2f}}, {{0.5f, 0.8f}}},
        FillCase{"VerticalFromTop", Fill::Vertical, 1, true, 0.5f, {{0.5f, 0.8f}}, {{0.5f, 0.2f}}},
        FillCase{"NothingAtZero", Fill::Horizontal, 0, true, 0.0f, {}, {{0.01f, 0.5f}, {0.5f, 0.5f}}},
        FillCase{"Radial360ClockwiseFromBottom",
                 Fill::Radial360,
                 0,
                 true,
                 0.25f,
                 {{0.3f, 0.2f}},
                 {{0.7f, 0.2f}, {0.3f, 0.8f}, {0.7f, 0.8f}}},
        FillCase{"Radial360CounterClockwiseFromTop",
                 Fill::Radial360,
                 2,
                 false,
                 0.25f,
                 {{0.3f, 0.8f}},
                 {{0.7f, 0.8f}, {0.3f, 0.2f}}},
        FillCase{"Radial360ThreeQuarters",
                 Fill::Radial360,
                 0,
                 true,
                 0.75f,
                 {{0.3f, 0.2f}, {0.3f, 0.8f}, {0.7f, 0.8f}},
                 {{0.7f, 0.2f}}},
        FillCase{"Radial180ClockwiseFromBottomEdge",
                 Fill::Radial180,
                 0,
                 true,
                 0.5f,
                 {{0.2f, 0.5f}},
                 {{0.8f, 0.5f}}},
        FillCase{"Radial90ClockwiseAboutBottomLeft",
                 Fill::Radial90,
                 0,
                 true,
                 0.5f,
                 {{0.2f, 0.8f}},
                 {{0.8f, 0.2f}}},
        FillCase{"Radial90CounterClockwiseAboutTopRight",
                 Fill::Radial90,
                 2,
                 false,
                 0.5f,
                 {{0.2f, 0.8f}},
                 {{0.8f, 0.2f}}}),
    CaseName());

TEST_F(CanvasRendererTest, DrawOrderIsTheHitOrder) {
    // Created first but sorted above; a tie keeps scene order; children over parents; later siblings over
    // earlier ones; a strip's content only inside the strip.
    SceneObject& top = AddCanvas("Top", 2);
    AddImage(top, "OnTop", {0, 0}, {60, 60}, kRed);
    SceneObject& first = AddCanvas("First", 1);
    // This image and SecondTie below cover the same pixels on canvases of equal order, in
    // different colours, so the pixel tells which canvas won.
    AddImage(first, "FirstTie", {100, 0}, {60, 60}, kGreen);
    SceneObject& second = AddCanvas("Second", 1);
    AddImage(second, "SecondTie", {100, 0}, {60, 60}, kBlue);
    SceneObject& low = AddCanvas("Low", 0);
    AddImage(low, "Under", {0, 0}, {60, 60}, kGreen);
    Image& parent = AddImage(low, "Parent", {200, 0}, {100, 100}, kGreen);
    AddImage(parent.GetSceneObject(), "Child", {10, 10}, {30, 30}, kBlue);
    AddImage(low, "LaterSibling", {250, 50}, {60, 60}, kRed);
    SceneObject& strip = AddElement(low, "Strip", {0, 120}, {100, 40});
    strip.AddComponent<ScrollStrip>();
    // The item spans x from 60 to 140 but the strip ends at 100. Of the two points tried at height
    // 140, x = 80 lies on the visible part and x = 120 on the part cut off.
    AddImage(strip, "Item", {60, 0}, {80, 40}, kWhite);
    Draw();

    const std::vector<Rgba> pixels = Pixels();
    // In turn: the higher canvas, the tie, the child over its parent, the parent alone, the later
    // sibling, and the strip inside and outside.
    for (const Vec2 point : {Vec2(30, 30), Vec2(130, 30), Vec2(220, 20), Vec2(205, 90), Vec2(270, 70),
                             Vec2(80, 140), Vec2(120, 140)}) {
        // The first hit is the topmost one. The raycaster and the renderer are asked separately
        // about the same point, so the test fails when one of them changes its order without the
        // other.
        const std::vector<SceneObject*> hits = Raycaster::HitsAt(scene(), point);
        const Rgba drawn =
            pixels[static_cast<std::size_t>(point.y) * size_.x + static_cast<std::size_t>(point.x)];
        const std::string where = std::to_string(point.x) + ", " + std::to_string(point.y);
        if (hits.empty()) {
            ExpectColor(drawn, {0, 0, 0, 1}, "nothing is hit at " + where);
        } else {
            // The front hit has to carry an Image, whose plain colour is what the pixel must show.
            ExpectColor(drawn, hits.front()->GetComponent<Image>()->color,
                        hits.front()->GetName() + " at " + where);
        }
    }
}

TEST_F(CanvasRendererTest, SpriteIsDrawnUprightAndTintedByTheColour) {
    SceneObject& canvas = AddCanvas("Canvas");
    AddImage(canvas, "Plain", {0, 0}, {100, 100}, kWhite).sprite = "quadrants";
    AddImage(canvas, "Tinted", {200, 0}, {100, 100}, {1, 1, 0, 1}).sprite = "quadrants";
    Draw();
    // The points are the middles of the four quarters, where the picture's texel centres fall, so
    // neighbouring colours hardly mix in. Red at the top also shows that the file's first row is
    // not drawn at the bottom.
    ExpectColor(PixelAt(25, 75), kRed, "top left");
    ExpectColor(PixelAt(75, 75), kGreen, "top right");
    ExpectColor(PixelAt(25, 25), kBlue, "bottom left");
    ExpectColor(PixelAt(75, 25), kWhite, "bottom right");
    // The tint multiplies each channel: white times {1, 1, 0} stays yellow, and blue, having only
    // the channel that is set to 0, turns black.
    ExpectColor(PixelAt(275, 25), {1, 1, 0, 1}, "tinted white");
    ExpectColor(PixelAt(225, 25), {0, 0, 0, 1}, "tinted blue");
}

TEST_F(CanvasRendererTest, PreserveAspectFitsTheSpriteCentred) {
    Image& image = AddImage(AddCanvas("Canvas"), "Wide", {0, 0}, {200, 100}, kWhite);
    image.sprite = "quadrants";
    image.preserveAspect = true;
    // The 2 by 2 picture is square, so in a 200 by 100 rectangle it becomes 100 by 100 and spans x
    // from 50 to 150. The samples at 40 and 160 fall in the empty margins, and 75, 75 lies in its
    // upper left quarter.
    Draw();
    ExpectColor(PixelAt(40, 50), {0, 0, 0, 1}, "left of the square");
    ExpectColor(PixelAt(75, 75), kRed, "the square's top left");
    ExpectColor(PixelAt(160, 50), {0, 0, 0, 1}, "right of the square");
}

// A new scene releases the pictures it does not draw at once; one shown again draws as it did.
TEST_F(CanvasRendererTest, ASpriteDrawsTheSameAfterAnotherSceneReleasedIt) {
    engine_->GetScenes().Register("Other", [](Scene&) { return true; });
    AddImage(AddCanvas("Canvas"), "Picture", {0, 0}, {100, 100}, kWhite).sprite = "quadrants";
    Draw();
    // Kept whole, to be compared byte for byte with the last picture.
    const std::vector<Rgba> first = Pixels();
    ExpectColor(PixelAt(25, 75), kRed, "top left");

    engine_->GetScenes().Load("Other");
    engine_->StepFrames(1);
    // Drawing a scene that does not use the sprite is the step that lets the renderer release it.
    AddImage(AddCanvas("Canvas"), "Plain", {0, 0}, {100, 100}, kGreen);
    Draw();
    ExpectColor(PixelAt(25, 75), kGreen, "the other scene");

    // The builder of Empty adds nothing, so the canvas and the picture have to be made again,
    // exactly as they were the first time.
    engine_->GetScenes().Load("Empty");
    engine_->StepFrames(1);
    AddImage(AddCanvas("Canvas"), "Picture", {0, 0}, {100, 100}, kWhite).sprite = "quadrants";
    Draw();
    const std::vector<Rgba> again = Pixels();
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(std::memcmp(again.data(), first.data(), first.size() * sizeof(Rgba)), 0)
        << "the picture loaded again draws the same";
}

TEST_F(CanvasRendererTest, MissingOrBrokenSpriteDrawsThePlainColourAndSaysSo) {
    SceneObject& canvas = AddCanvas("Canvas");
    AddImage(canvas, "Missing", {0, 0}, {50, 50}, kRed).sprite = "nowhere";
    AddImage(canvas, "Broken", {100, 0}, {50, 50}, kGreen).sprite = "broken";
    Draw();
    Draw();  // the second frame warns no more
    ExpectColor(PixelAt(25, 25), kRed, "missing");
    ExpectColor(PixelAt(125, 25), kGreen, "broken");
    int warnings = 0;
    // Turning off the echo in SetUp does not keep lines out of this list. Only warnings about
    // sprites are counted, so others do not upset the total.
    for (const LogLine& line : Log::Lines()) {
        if (line.level == LogLevel::Warning && line.text.find("sprite '") != std::string::npos) {
            ++warnings;
            EXPECT_TRUE(line.text.find("nowhere.png") != std::string::npos ||
                        line.text.find("broken.png") != std::string::npos)
                << line.text;
        }
    }
    // One for each bad sprite; a warning on each of the two draws would have made four.
    EXPECT_EQ(warnings, 2);
}

// The box holding every pixel with ink in it (red above 40), in framebuffer pixels.
struct Ink {
    // The box starts inside out, with min far beyond any window and max below 0, so the first
    // pixel sets both. While count is 0 the box means nothing.
    int count = 0;
    glm::ivec2 min{1 << 20};
    glm::ivec2 max{-1};
    // Works on pixel indices, so it lies half a pixel below the true middle: 10 to 19 gives 14.5,
    // not 15. The tolerances of the tests cover that.
    Vec2 Center() const { return Vec2(min + max) * 0.5f; }
};

class CanvasTextTest : public CanvasRendererTest {
protected:
    // Returns the box of the ink within the rectangle and counts stray ink in outside, which
    // starts again from 0 on each call. Only red is looked at, so the text must have red in its
    // colour.
    Ink InkOf(const Rect& inside, int& outside) {
        Ink ink;
        outside = 0;
        const std::vector<Rgba> pixels = Pixels();
        for (int y = 0; y < size_.y; ++y) {
            for (int x = 0; x < size_.x; ++x) {
                if (pixels[static_cast<std::size_t>(y * size_.x + x)].r <= 40) {
                    continue;
                }
                // A pixel is judged by its centre, hence the half added to its index.
                if (!inside.Contains(Vec2(glm::ivec2(x, y)) + 0.5f)) {
                    ++outside;
                    continue;
                }
                ++ink.count;
                ink.min = glm::min(ink.min, glm::ivec2(x, y));
                ink.max = glm::max(ink.max, glm::ivec2(x, y));
            }
        }
        return ink;
    }
};

TEST_F(CanvasTextTest, InkStaysInTheRectangleAndFollowsTheAlignment) {
    const Rect area{{40, 50}, {240, 80}};
    Text& label = AddText(AddCanvas("Canvas"), area.min, area.size, "Sniper", Text::Alignment::UpperLeft);
    std::vector<Ink> inks;
    // Relies on the numeric order of the enum: 0 to 2 are the upper row from left to right, then
    // come the middle and the lower rows, so index row * 3 + column finds each one again below.
    for (int alignment = 0; alignment < 9; ++alignment) {
        label.alignment = static_cast<Text::Alignment>(alignment);
        Draw();
        int outside = 0;
        inks.push_back(InkOf(area, outside));
        EXPECT_GT(inks.back().count, 50) << "alignment " << alignment;
        EXPECT_EQ(outside, 0) << "alignment " << alignment;
    }
    for (int row = 0; row < 3; ++row) {
        const Ink& left = inks[static_cast<std::size_t>(row * 3)];
        const Ink& centre = inks[static_cast<std::size_t>(row * 3 + 1)];
        const Ink& right = inks[static_cast<std::size_t>(row * 3 + 2)];
        // Glyphs have a little space at their sides, so the ink may start up to 3 pixels in from
        // the edge.
        EXPECT_LE(static_cast<float>(left.min.x) - area.min.x, 3.0f) << "row " << row;
        EXPECT_NEAR(centre.Center().x, area.Center().x, 3.0f) << "row " << row;
        // The last pixel inside is one less than the rectangle's end: it ends at 40 + 240 = 280,
        // so flush ink would reach 279.
        EXPECT_LE(area.Max().x - 1.0f - static_cast<float>(right.max.x), 3.0f) << "row " << row;
    }
    for (int column = 0; column < 3; ++column) {
        const Ink& upper = inks[static_cast<std::size_t>(column)];
        const Ink& middle = inks[static_cast<std::size_t>(3 + column)];
        const Ink& lower = inks[static_cast<std::size_t>(6 + column)];
        // Rows count from the bottom, so text set higher has the greater min.y.
        EXPECT_GT(upper.min.y, middle.min.y + 10) << "column " << column;
        EXPECT_GT(middle.min.y, lower.min.y + 10) << "column " << column;
        // The slack is wider than across, since the line is placed as a whole while the ink covers
        // only the part its letters fill.
        EXPECT_NEAR(middle.Center().y, area.Center().y, 6.0f) << "column " << column;
        EXPECT_LE(area.Max().y - 1.0f - static_cast<float>(upper.max.y), 8.0f) << "column " << column;
    }
}

// On a canvas laid out for half the window, the rectangle and the letters are twice the size: the letters
// drawn at twice the font size, not stretched.
TEST_F(CanvasTextTest, TextOnAScaledCanvasIsDrawnAtTheScaledFontSize) {
    const Rect area{{10, 10}, {140, 60}};
    SceneObject& canvas = AddCanvas("Canvas");
    AddText(canvas, area.min, area.size, "MMM", Text::Alignment::MiddleCenter).color = kRed;
    Draw();
    int outside = 0;
    const Ink plain = InkOf(area, outside);
    // Half the window as reference size gives a scale of 2, so the area from {10, 10} with size
    // {140, 60} lands at {20, 20} with size {280, 120}.
    canvas.GetComponent<Canvas>()->referenceSize = Vec2(size_) * 0.5f;
    Draw();
    const Rect doubled{area.min * 2.0f, area.size * 2.0f};
    const Ink scaled = InkOf(doubled, outside);
    EXPECT_EQ(outside, 0);
    ASSERT_GT(plain.count, 20);
    // Both ends of the box are inclusive, hence the + 1 when a height or width is taken. Twice the
    // plain height is allowed to be off by 2 pixels for rounding and soft edges.
    EXPECT_NEAR(scaled.max.y - scaled.min.y + 1, 2 * (plain.max.y - plain.min.y + 1), 2);
    EXPECT_NEAR(scaled.max.x - scaled.min.x + 1, 2 * (plain.max.x - plain.min.x + 1), 3);
    EXPECT_NEAR(scaled.Center().x, doubled.Center().x, 2.0f);
}

TEST_F(CanvasTextTest, LongTextWrapsWithinTheWidth) {
    const Rect area{{20, 20}, {120, 140}};
    Text& label = AddText(AddCanvas("Canvas"), area.min, area.size, "one two three four five six seven",
                          Text::Alignment::UpperLeft);
    label.color = kRed;
    Draw();
    int outside = 0;
    const Ink ink = InkOf(area, outside);
    EXPECT_EQ(outside, 0);
    // The font size is 20, so the ink has to span more than 60 pixels from the top of the first
    // line to the bottom of the last.
    EXPECT_GT(ink.max.y - ink.min.y, 3 * label.fontSize) << "at least four lines";
}

TEST_F(CanvasTextTest, ColourAndFadeApplyToTheInk) {
    Text& label = AddText(AddCanvas("Canvas"), {0, 0}, {320, 180}, "MMMM", Text::Alignment::MiddleCenter);
    // Letters this large have strokes wide enough to cover some pixels fully; at those the ink
    // shows its true alpha, unlike at the soft edges.
    label.fontSize = 60;
    label.color = {0, 1, 0, 1};
    label.CrossFadeAlpha(0.5f, 0.0f, false);
    Draw();
    int brightest = 0;
    for (const Rgba pixel : Pixels()) {
        ASSERT_EQ(pixel.r, 0);
        brightest = std::max<int>(brightest, pixel.g);
    }
    // Full green at half alpha over black is 127.5, and the brightest pixel is taken because the
    // edges of the letters are dimmer.
    EXPECT_NEAR(brightest, 128, 2);
}

TEST_F(CanvasRendererTest, FullScreenPictureFitsCentredOnBlackTopRowFirst) {
    // One column, red over green: fitted to the height, centred across.
    const std::uint8_t picture[] = {255, 0, 0, 255, 0, 255, 0, 255};
    // Cleared to white, so the black bars checked below must have been painted by the call itself.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->DrawFullScreenPicture(picture, 1, 2, size_);
    // The picture is half as wide as it is tall, so at full height its width is half the window's
    // height. A 320 by 180 window would give width 90 and left 115, with bars on both sides.
    const int width = size_.y / 2;
    const int left = (size_.x - width) / 2;
    ExpectColor(PixelAt(size_.x / 2, size_.y * 3 / 4), kRed, "upper half");
    ExpectColor(PixelAt(size_.x / 2, size_.y / 4), kGreen, "lower half");
    // Two pixels out on the left and the second pixel past the right edge, so that rounding at the
    // border does not matter.
    ExpectColor(PixelAt(left - 2, size_.y / 2), {0, 0, 0, 1}, "left bar");
    ExpectColor(PixelAt(left + width + 1, size_.y / 2), {0, 0, 0, 1}, "right bar");
}

}  // namespace
TEST_F(CanvasRendererTest, TheOverlayTextShowsWhiteOnADarkPanelInTheUpperLeftCornerOnly) {
    // On blue, the three kinds of pixel can be told apart: glyphs have red and green above 200,
    // the panel pulls blue below 200, and an untouched pixel is neither.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->DrawOverlayText("fps 60.0\nframe 16.67 ms", size_);
    const std::vector<Rgba> pixels = Pixels();
    int white = 0;
    int dimmed = 0;
    for (int y = 0; y < size_.y; ++y) {
        for (int x = 0; x < size_.x; ++x) {
            const Rgba& pixel = pixels[static_cast<std::size_t>(y * size_.x + x)];
            // Rows come from the bottom, so the upper half has the larger y.
            const bool upperLeft = x < size_.x / 2 && y > size_.y / 2;
            if (pixel.r > 200 && pixel.g > 200) {
                EXPECT_TRUE(upperLeft) << x << ", " << y;
                ++white;
            } else if (pixel.b < 200) {
                EXPECT_TRUE(upperLeft) << x << ", " << y;
                ++dimmed;
            }
        }
    }
    EXPECT_GT(white, 20) << "the glyphs";
    // The panel has to show around and between the letters, so its pixels must outnumber theirs.
    EXPECT_GT(dimmed, white) << "the panel under them";
}

}  // namespace platform
