/*
 * Checks how pointer movement becomes drag events and how a scroll strip uses them. The first part
 * records the raw events on one element, with their order and payload. The second part drags a
 * strip whose content holds a button, so the strip and the button compete for the same press.
 * Positions are compared in layout units and, on a scaled canvas, in screen pixels too. As with
 * clicks, queued input takes effect in Frame().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollStrip.h"
#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

using DragTest = UiFixture;

// Writes down every pointer event it is given, as "kind position delta press-position".
class DragRecorder : public PointerHandler {
public:
    std::vector<std::string> calls;

protected:
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }

private:
    // Dropping the fraction keeps the expected strings short, and nothing is lost as long as a
    // test uses whole coordinates.
    static std::string Of(Vec2 v) {
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
    }
    // The pointer's id is added at the end after a "#", so a mix-up between pointers would show in
    // the recorded text.
    void Note(const char* kind, const PointerEvent& e) {
        calls.push_back(std::string(kind) + " " + Of(e.position) + " " + Of(e.delta) + " " +
                        Of(e.press_position) + " #" + std::to_string(e.pointer_id));
    }
};

TEST_F(DragTest, DragBeginsPastTheThresholdAndReportsPositionsDeltasAndThePress) {
    DragRecorder& area =
        AddElement(AddCanvas(), "LookArea", {0, 0}, {1280, 720}).AddComponent<DragRecorder>();
    events_.PointerDown(2, {100, 100});
    events_.PointerMove(2, {105, 100});  // under the threshold
    // This move passes the threshold. Its delta is 10, counted from the previous position at x =
    // 105, so the 5 pixels swallowed before are not made up for.
    events_.PointerMove(2, {115, 100});
    events_.PointerMove(2, {125, 110});
    events_.PointerUp(2, {125, 110});
    Frame();
    // The move that begins the drag is also reported as a drag. On release the order is up, click,
    // end, with a zero delta because the pointer did not move again. The click comes despite the
    // drag, since this element took both the press and the drag.
    EXPECT_EQ(area.calls, (std::vector<std::string>{
                              "down 100,100 0,0 100,100 #2",
                              "begin 115,100 10,0 100,100 #2",
                              "drag 115,100 10,0 100,100 #2",
                              "drag 125,110 10,10 100,100 #2",
                              "up 125,110 0,0 100,100 #2",
                              "click 125,110 0,0 100,100 #2",
                              "end 125,110 0,0 100,100 #2",
                          }));
}

// A 200-pixel strip at (100, 400) whose 600-pixel content starts at its left edge; a button on the content.
class ScrollStripTest : public UiFixture {
protected:
    ScrollStripTest() {
        SceneObject& object = AddElement(AddCanvas(), "Chapters", {100, 400}, {200, 100});
        strip_ = &object.AddComponent<ScrollStrip>();
        SceneObject& content = AddElement(object, "Content", {0, 0}, {600, 100});
        // The strip moves whatever content points to, so this has to be set before a drag or
        // SetContentPosition means anything.
        strip_->content = content.GetComponent<RectTransform>();
        Button& chapter = AddImage(content, "Chapter1", {0, 0}, {150, 100}).AddComponent<Button>();
        chapter.onClick.AddListener([this] { ++clicks_; });
        chapter.onRelease.AddListener([this] { ++releases_; });
    }

    ScrollStrip* strip_ = nullptr;
    int clicks_ = 0;
    int releases_ = 0;
};

// The drag starts on the button, but the strip around it takes it over. The button gets its
// release, so it does not stay held, and no click. Of the movement (-60, 20) only the horizontal
// part is applied.
TEST_F(ScrollStripTest, DraggingTheStripMovesItsContentAndCallsOffTheButtonsPress) {
    events_.Drag({150, 450}, {90, 470});
    Frame();
    EXPECT_EQ(strip_->GetContentPosition(), Vec2(-60, 0)) << "horizontal movement only";
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(releases_, 1);

    // After the scroll the button spans x = 40 to 190, so its centre at 115 is still inside the
    // strip, which starts at 100, and can be clicked.
    events_.Click(*scene().FindObject("Chapter1"));
    Frame();
    EXPECT_EQ(clicks_, 1) << "a press that does not move still clicks";
}

TEST_F(ScrollStripTest, ContentStaysOverTheViewportAtBothEnds) {
    events_.Drag({150, 450}, {290, 450});
    Frame();
    EXPECT_EQ(strip_->GetContentPosition().x, 0.0f) << "the start stays at the viewport's left edge";

    // The lowest x is the viewport width less the content width, 200 - 600 = -400. Only x is
    // limited; the y of 5 is kept.
    strip_->SetContentPosition({-1000, 5});
    EXPECT_EQ(strip_->GetContentPosition(), Vec2(-400, 5)) << "the end stays at the viewport's right edge";

    // The same formula would give 200 - 150 = 50 here, past the start. Content that fits has no
    // room to scroll, so it stays at 0.
    strip_->content->sizeDelta.x = 150;  // narrower than the viewport
    strip_->SetContentPosition({30, 0});
    EXPECT_EQ(strip_->GetContentPosition().x, 0.0f);
}

// Laid out for 1280x720 on a window twice that size, the content still follows the finger pixel for pixel
// and stops at the same ends.
TEST_F(ScrollStripTest, OnAScaledCanvasTheContentFollowsTheFingerAndKeepsItsEnds) {
    scene().FindObject("Canvas")->GetComponent<Canvas>()->referenceSize = Screen::DefaultSize();
    Screen::SetSize(2560, 1440);
    // Read after the resize, because the rectangle is in screen pixels and changes with the scale.
    const float before = strip_->content->GetScreenRect().min.x;
    // The canvas is scaled by 2, so the strip's (150, 450) is at (300, 900) on the screen. Moving
    // the finger by -120 pixels shifts the content by -60 layout units.
    events_.Drag({300, 900}, {180, 940});
    Frame();
    EXPECT_FLOAT_EQ(strip_->content->GetScreenRect().min.x, before - 120.0f);
    EXPECT_EQ(strip_->GetContentPosition(), Vec2(-60, 0)) << "in layout units";

    strip_->SetContentPosition({-1000, 0});
    EXPECT_EQ(strip_->GetContentPosition(), Vec2(-400, 0));
}

}  // namespace
}  // namespace platform
