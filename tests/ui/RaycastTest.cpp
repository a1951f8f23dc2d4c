/*
 * Checks which element the UI picks at a point on the screen. The constructor lays out one scene
 * in which elements overlap in different ways, and each case names a point and the element
 * expected on top there. Sort order between canvases, order among siblings, children, inactive or
 * disabled elements and clipping all play a part, so moving an element can change the answer of
 * several cases.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/ScrollStrip.h"
#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

struct HitCase {
    const char* name;
    Vec2 point;
    const char* expected;  // "" for nothing
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.name;
}

// One scene with every kind of overlap; each case asks who is on top at one point.
class HitTestTest : public UiFixture, public testing::WithParamInterface<HitCase> {
protected:
    HitTestTest() {
        // Created first but sorted above the main canvas.
        SceneObject& top = AddCanvas("TopCanvas", 1);
        // Covers the same square as LowerCanvasItem below, so (1050, 650) is decided by the sort
        // order of the canvases alone.
        AddImage(top, "OnTopCanvas", {1000, 600}, {100, 100});

        SceneObject& canvas = AddCanvas("Canvas", 0);
        SceneObject& back = AddImage(canvas, "Back", {0, 0}, {400, 400});
        // Child positions count from the parent's corner. Back starts at (0, 0), so this spans
        // (100, 100) to (200, 200).
        AddImage(back, "BackChild", {100, 100}, {100, 100});
        AddImage(canvas, "Front", {300, 300}, {200, 200});
        // Hidden and Off both come after Back and cover (50, 50). If either were still picked,
        // that case would not return Back.
        AddImage(canvas, "Hidden", {0, 0}, {1280, 720}).SetActive(false);
        AddImage(canvas, "Off", {0, 0}, {400, 400}).GetComponent<Image>()->SetEnabled(false);
        AddImage(canvas, "Under", {600, 0}, {100, 100});
        // Wider than Under, which ends at x = 700. At (650, 50) the pick goes through the glass to
        // Under, and at (750, 150) there is nothing behind it.
        AddImage(canvas, "Glass", {600, 0}, {200, 200}).GetComponent<Image>()->raycastTarget = false;
        // Has no image, so it is the pointer handler that makes it a target.
        AddElement(canvas, "Area", {900, 0}, {100, 100}).AddComponent<PointerHandler>();
        AddImage(canvas, "LowerCanvasItem", {1000, 600}, {100, 100});

        SceneObject& strip = AddElement(canvas, "Strip", {0, 500}, {200, 100});
        strip.AddComponent<ScrollStrip>();
        // Spans x = 150 to 350, but the strip ends at 200. The point at x = 160 hits the item,
        // while the one at 300 is inside its rectangle and clipped away.
        AddImage(strip, "Item", {150, 0}, {200, 100});

        SceneObject& loose = scene().CreateObject("Loose");
        loose.AddComponent<RectTransform>().sizeDelta = {100, 100};
        loose.AddComponent<Image>();  // centred on the screen, but under no canvas
    }
};

TEST_P(HitTestTest, TopMostReceivingElementIsPicked) {
    EXPECT_EQ(TopAt(GetParam().point), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Points, HitTestTest,
                         testing::Values(HitCase{"LaterSiblingOverEarlier", {350, 350}, "Front"},
                                         HitCase{"ChildOverParent", {150, 150}, "BackChild"},
                                         HitCase{"InactiveAndDisabledSkipped", {50, 50}, "Back"},
                                         HitCase{"NoRaycastTargetLetsThrough", {650, 50}, "Under"},
                                         HitCase{"NothingUnderTheGlass", {750, 150}, ""},
                                         HitCase{"HandlerWithoutGraphic", {950, 50}, "Area"},
                                         HitCase{"InsideTheStrip", {160, 550}, "Item"},
                                         HitCase{"ClippedByTheStrip", {300, 550}, ""},
                                         HitCase{"HigherSortOrderWins", {1050, 650}, "OnTopCanvas"},
                                         HitCase{"UnderNoCanvas", {640, 360}, ""}),
                         CaseName());

}  // namespace
}  // namespace platform
