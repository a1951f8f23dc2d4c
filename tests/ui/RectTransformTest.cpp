/*
 * Checks how RectTransform turns anchors, pivot, size delta and anchored position into a screen
 * rectangle, and how points and local positions convert against it. The tests build a small tree
 * under a canvas, write the layout fields directly and read the rectangle back, often after the
 * window size has changed, so a result must reflect the values at the moment of the call. Two
 * table-driven suites cover a child in a fixed panel and a canvas with a reference size; the plain
 * tests cover nesting, fitted aspect and conversions. Coordinates grow right and up from the
 * bottom-left corner.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/Screen.h"
#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

// The checks are non-fatal, so one bad rectangle reports all of its wrong components at once.
// EXPECT_FLOAT_EQ allows for rounding of a few units in the last place.
void ExpectRect(const Rect& actual, Vec2 min, Vec2 size) {
    EXPECT_FLOAT_EQ(actual.min.x, min.x);
    EXPECT_FLOAT_EQ(actual.min.y, min.y);
    EXPECT_FLOAT_EQ(actual.size.x, size.x);
    EXPECT_FLOAT_EQ(actual.size.y, size.y);
}

using RectTransformTest = UiFixture;

// Anchors are fractions of the parent's rectangle, and size_delta is added to the span between
// them. The pivot is a fraction of the child's own size; anchored_position offsets it from the
// matching point between the anchors.
struct LayoutCase {
    const char* name;
    Vec2 anchor_min;
    Vec2 anchor_max;
    Vec2 pivot;
    Vec2 size_delta;
    Vec2 anchored_position;
    Vec2 expected_min;
    Vec2 expected_size;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class RectLayoutTest : public UiFixture, public testing::WithParamInterface<LayoutCase> {};

// The parent panel spans (100, 50) to (500, 250) on the screen.
TEST_P(RectLayoutTest, ChildRectFollowsAnchorsPivotAndOffsetsWithinItsParent) {
    const LayoutCase& c = GetParam();
    SceneObject& panel = AddElement(AddCanvas(), "Panel", {100, 50}, {400, 200});
    RectTransform& child = scene().CreateObject("Child", &panel.GetTransform()).AddComponent<RectTransform>();
    child.anchorMin = c.anchor_min;
    child.anchorMax = c.anchor_max;
    child.pivot = c.pivot;
    child.sizeDelta = c.size_delta;
    child.anchoredPosition = c.anchored_position;
    ExpectRect(child.GetScreenRect(), c.expected_min, c.expected_size);
}

// PartialAnchorsOffCentrePivot, traced: the anchors lie at x 200 and 400, so the width is 200 + 10
// = 210, and pivot x 0 puts the left edge at 200 + 3 = 203. Both y anchors lie at 150, the height
// is 0 + 40, and pivot y 1 hangs the box below that point, from 110.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectLayoutTest,
    testing::Values(
        LayoutCase{"CentredDefaults",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 100},
                   {0, 0},
                   {250, 100},
                   {100, 100}},
        LayoutCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {110, 55}, {380, 190}},
        LayoutCase{"TopRightCornerPivot", {1, 1}, {1, 1}, {1, 1}, {40, 30}, {-5, -5}, {455, 215}, {40, 30}},
        LayoutCase{"BottomBarRaised", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 10}, {100, 60}, {400, 20}},
        LayoutCase{"PartialAnchorsOffCentrePivot",
                   {0.25f, 0.5f},
                   {0.75f, 0.5f},
                   {0, 1},
                   {10, 40},
                   {3, 0},
                   {203, 110},
                   {210, 40}}),
    CaseName());

// The expected badge position adds up level by level. On 1280x720 the panel's centre is (640,
// 360), the 200x100 box starts at (540, 310), and the badge's offset of 5 gives (545, 315).
TEST_F(RectTransformTest, NestedRectsComposeThroughEveryLevelAndFollowTheScreen) {
    SceneObject& canvas = AddCanvas();
    // A stretched panel with a 10-pixel margin, a centred box in it, a corner badge in the box.
    RectTransform& panel =
        scene().CreateObject("Panel", &canvas.GetTransform()).AddComponent<RectTransform>();
    panel.anchorMin = Vec2(0.0f);
    panel.anchorMax = Vec2(1.0f);
    // A negative delta shrinks a stretched element. With the pivot left at the centre, the 20
    // pixels split into 10 on each side.
    panel.sizeDelta = Vec2(-20.0f);
    SceneObject& box = scene().CreateObject("Box", &panel.GetSceneObject().GetTransform());
    RectTransform& boxRect = box.AddComponent<RectTransform>();
    boxRect.sizeDelta = {200, 100};
    SceneObject& badge = AddElement(box, "Badge", {5, 5}, {20, 20});

    ExpectRect(canvas.GetComponent<RectTransform>()->GetScreenRect(), {0, 0}, {1280, 720});
    ExpectRect(badge.GetComponent<RectTransform>()->GetScreenRect(), {545, 315}, {20, 20});

    // No frame is stepped after the resize, so the rectangles must follow the new size at once.
    // The centre moves to (400, 300), which takes the box to (300, 250) and the badge to (305,
    // 255).
    Screen::SetSize(800, 600);
    ExpectRect(panel.GetScreenRect(), {10, 10}, {780, 580});
    ExpectRect(badge.GetComponent<RectTransform>()->GetScreenRect(), {305, 255}, {20, 20});
}

// A square stretched over the screen stays the largest centred square on a wide, a tall and a square window,
// and what is anchored to its edge follows it.
TEST_F(RectTransformTest, AFittedAspectKeepsTheLargestCentredRectangleOnAnyWindow) {
    SceneObject& canvas = AddCanvas();
    RectTransform& ring = scene().CreateObject("Ring", &canvas.GetTransform()).AddComponent<RectTransform>();
    ring.anchorMin = Vec2(0.0f);
    ring.anchorMax = Vec2(1.0f);
    ring.sizeDelta = Vec2(0.0f);
    // The aspect is width divided by height, and it cuts down the rectangle that the anchors gave.
    // On 1280x720 a ratio of 1 leaves 720x720, centred at x (1280 - 720) / 2 = 280.
    ring.fitAspect = 1.0f;
    RectTransform& leftBar =
        scene().CreateObject("Left", &ring.GetSceneObject().GetTransform()).AddComponent<RectTransform>();
    leftBar.anchorMin = {0, 0};
    leftBar.anchorMax = {0, 1};
    // The bar's right edge sits on the ring's left edge and the bar grows outwards: 280 - 1000 =
    // -720. It must use the fitted edge, since the unfitted one would be at x 0.
    leftBar.pivot = {1, 0.5f};
    leftBar.sizeDelta = {1000, 0};

    ExpectRect(ring.GetScreenRect(), {280, 0}, {720, 720});
    ExpectRect(leftBar.GetScreenRect(), {-720, 0}, {1000, 720});
    Screen::SetSize(600, 900);
    ExpectRect(ring.GetScreenRect(), {0, 150}, {600, 600});
    Screen::SetSize(500, 500);
    ExpectRect(ring.GetScreenRect(), {0, 0}, {500, 500});
    // With a ratio of 2 the 500-pixel width is kept and the height halves to 250, leaving 125
    // above and below.
    ring.fitAspect = 2.0f;
    ExpectRect(ring.GetScreenRect(), {0, 125}, {500, 250});
}

TEST_F(RectTransformTest, ScreenPointsConvertToThePivotRelativeFrameInsideAndOutside) {
    SceneObject& canvas = AddCanvas();
    RectTransform& rect = *AddElement(canvas, "Track", {100, 200}, {50, 300}).GetComponent<RectTransform>();
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {125, 200};  // the pivot point, so the rectangle stays at (100, 200)

    // Starts at a value that neither expected result contains, so an output left unwritten fails
    // the comparison.
    Vec2 local{-1.0f};
    EXPECT_TRUE(rect.ScreenPointToLocalPoint({125, 350}, &local));
    EXPECT_EQ(local, Vec2(0, 150));
    rect.ScreenPointToLocalPoint({90, 100}, &local);
    // Local points are measured from the pivot at (125, 200): 90 - 125 = -35 and 100 - 200 = -100.
    // Points outside the rectangle are not clamped to it.
    EXPECT_EQ(local, Vec2(-35, -100));
    ExpectRect(rect.GetLocalRect(), {-25, 0}, {50, 300});
}

TEST_F(RectTransformTest, LocalPositionIsThePivotFromTheParentsPivotAndSettingItMovesTheElement) {
    SceneObject& track = AddElement(AddCanvas(), "Track", {100, 100}, {40, 200});
    RectTransform& handle = *AddElement(track, "Handle", {0, 0}, {40, 20}).GetComponent<RectTransform>();
    // The track's pivot is its bottom-left corner, so the handle's local position is its own corner's offset.
    EXPECT_EQ(handle.GetLocalPosition(), Vec2(0, 0));
    // The track starts at y 100, so a local y of 75 puts the handle at 175 on the screen.
    handle.SetLocalPosition({0, 75});
    ExpectRect(handle.GetScreenRect(), {100, 175}, {40, 20});
    EXPECT_EQ(handle.GetLocalPosition(), Vec2(0, 75));
}

struct ScaledWindowCase {
    const char* name;
    int width;
    int height;
    float scale;  // the whole 1280x720 layout fits: the smaller of the two ratios
};

void PrintTo(const ScaledWindowCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasScaleTest : public UiFixture, public testing::WithParamInterface<ScaledWindowCase> {};

// A badge held 10 units in from the top-right corner, with a dot in it, under a canvas laid out for 1280x720.
TEST_P(CanvasScaleTest, ACanvasWithAReferenceSizeScalesSizesAndOffsetsToKeepItsLayoutOnTheScreen) {
    const ScaledWindowCase& c = GetParam();
    SceneObject& canvas = AddCanvas();
    // Setting a reference size is what turns scaling on; a canvas without one works in pixels.
    canvas.GetComponent<Canvas>()->referenceSize = Screen::DefaultSize();
    RectTransform& badge =
        scene().CreateObject("Badge", &canvas.GetTransform()).AddComponent<RectTransform>();
    badge.anchorMin = badge.anchorMax = badge.pivot = Vec2(1.0f);
    badge.sizeDelta = {100, 50};
    badge.anchoredPosition = {-10, -10};
    RectTransform& dot =
        *AddElement(badge.GetSceneObject(), "Dot", {20, 10}, {8, 8}).GetComponent<RectTransform>();
    Screen::SetSize(c.width, c.height);

    const float s = c.scale;
    const Vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
    // The badge's near corner is its inset of 10 plus its own 100x50 away from the top-right
    // corner, hence (110, 60). At 1920x1080 that gives (1920 - 165, 1080 - 90) = (1755, 990). The
    // dot starts (20, 10) further in, hence (90, 50).
    ExpectRect(badge.GetScreenRect(), screen - Vec2(110, 60) * s, Vec2(100, 50) * s);
    ExpectRect(dot.GetScreenRect(), screen - Vec2(90, 50) * s, Vec2(8) * s);
    EXPECT_FLOAT_EQ(dot.GetCanvasScale(), s);
    // Local positions stay in pixels: setting one puts the pivot there, whatever the scale.
    dot.SetLocalPosition({-30, -20});
    EXPECT_FLOAT_EQ(dot.GetLocalPosition().x, -30.0f);
    EXPECT_FLOAT_EQ(dot.GetLocalPosition().y, -20.0f);
}

// The last two cases have ratios that differ by axis: 1024 / 1280 = 0.8 beats 768 / 720, and 1080
// / 720 = 1.5 beats 2560 / 1280 = 2.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasScaleTest,
                         testing::Values(ScaledWindowCase{"Authored", 1280, 720, 1.0f},
                                         ScaledWindowCase{"FullHd", 1920, 1080, 1.5f},
                                         ScaledWindowCase{"Small", 640, 360, 0.5f},
                                         ScaledWindowCase{"SquarerIsWidthBound", 1024, 768, 0.8f},
                                         ScaledWindowCase{"WiderIsHeightBound", 2560, 1080, 1.5f}),
                         CaseName());

TEST_F(RectTransformTest, WithoutAReferenceSizeUnitsArePixelsOnAnyWindow) {
    SceneObject& box = AddElement(AddCanvas(), "Box", {10, 20}, {30, 40});
    Screen::SetSize(1920, 1080);
    ExpectRect(box.GetComponent<RectTransform>()->GetScreenRect(), {10, 20}, {30, 40});
    EXPECT_EQ(box.GetComponent<RectTransform>()->GetCanvasScale(), 1.0f);
}

}  // namespace
}  // namespace platform
