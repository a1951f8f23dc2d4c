/*
 * Drives buttons with simulated pointers and checks which of press, release and click they report.
 * Pointer input is queued in the event system and takes effect when a frame runs, so a test has to
 * call Frame() before it looks at the counts. Listeners added along with the button write into a
 * Counts that belongs to the test. The cases cover where a gesture starts and ends, buttons that
 * are not interactable, several fingers at once, and the helper that clicks an element.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

// Counts what a button reports.
struct Counts {
    int clicks = 0;
    int presses = 0;
    int releases = 0;
};

class ButtonTest : public UiFixture {
protected:
    // The listeners keep a reference to counts, so the caller's Counts must live as long as the
    // button can still receive events.
    Button& AddButton(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size,
                      Counts& counts) {
        Button& button = AddImage(parent, name, position, size).AddComponent<Button>();
        button.onClick.AddListener([&counts] { ++counts.clicks; });
        button.onPress.AddListener([&counts] { ++counts.presses; });
        button.onRelease.AddListener([&counts] { ++counts.releases; });
        return button;
    }
    // Both events are queued before the one frame, so a whole gesture is handled within it. A test
    // that needs something to happen between press and release has to queue them itself with a
    // frame in between.
    void PressAndRelease(Vec2 press, Vec2 release, int pointer = PointerEvent::kMouse) {
        events_.PointerDown(pointer, press);
        events_.PointerUp(pointer, release);
        Frame();
    }

    SceneObject& canvas_ = AddCanvas();
};

struct ClickCase {
    const char* name;
    Vec2 press;
    Vec2 release;
    // Filled in the order clicks, presses, releases: {0, 1, 1} is a button that was pressed and
    // let go without a click.
    Counts expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name rather than the
// raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonClickTest : public ButtonTest, public testing::WithParamInterface<ClickCase> {};

// The button spans (100, 100) to (300, 160); its label covers its left half.
TEST_P(ButtonClickTest, ClicksOnlyWhenReleasedOverThePressedButton) {
    Counts counts;
    Button& button = AddButton(canvas_, "Play", {100, 100}, {200, 60}, counts);
    // The label lies over the button from x = 100 to 200, so the case at (150, 130) presses on the
    // child and the events still have to reach the button above it in the hierarchy.
    AddElement(button.GetSceneObject(), "Label", {0, 0}, {100, 60}).AddComponent<Text>();
    // An element without a button, from (400, 100) to (600, 160). A release at (500, 130)
    // therefore lands on something else, while one at (900, 500) lands on nothing.
    AddImage(canvas_, "Backdrop", {400, 100}, {200, 60});

    PressAndRelease(GetParam().press, GetParam().release);

    EXPECT_EQ(counts.clicks, GetParam().expected.clicks);
    EXPECT_EQ(counts.presses, GetParam().expected.presses);
    EXPECT_EQ(counts.releases, GetParam().expected.releases);
}

INSTANTIATE_TEST_SUITE_P(Gestures, ButtonClickTest,
                         testing::Values(ClickCase{"PressAndReleaseOnIt", {250, 130}, {260, 140}, {1, 1, 1}},
                                         ClickCase{"OnItsLabel", {150, 130}, {150, 130}, {1, 1, 1}},
                                         ClickCase{"ReleasedElsewhere", {250, 130}, {500, 130}, {0, 1, 1}},
                                         ClickCase{
                                             "ReleasedOffEverything", {250, 130}, {900, 500}, {0, 1, 1}},
                                         ClickCase{"PressedElsewhere", {500, 130}, {250, 130}, {0, 0, 0}}),
                         CaseName());

// Both buttons fill the same rectangle and Cover, added later, is on top. A button that is not
// interactable still counts as hit, so the gesture must not fall through to the one below.
TEST_F(ButtonTest, NonInteractableButtonSwallowsThePointerWithoutReacting) {
    Counts below;
    Counts disabled;
    AddButton(canvas_, "Below", {100, 100}, {200, 60}, below);
    Button& cover = AddButton(canvas_, "Cover", {100, 100}, {200, 60}, disabled);
    cover.interactable = false;

    PressAndRelease({200, 130}, {200, 130});
    EXPECT_EQ(disabled.clicks + disabled.presses + disabled.releases, 0);
    EXPECT_EQ(below.clicks + below.presses + below.releases, 0);

    // The same gesture now clicks Cover, which shows that the zeros above came from the flag and
    // not from a miss.
    cover.interactable = true;
    PressAndRelease({200, 130}, {200, 130});
    EXPECT_EQ(disabled.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
}

TEST_F(ButtonTest, ButtonThatStopsBeingInteractableWhileHeldIsStillReleasedButDoesNotClick) {
    Counts counts;
    Button& fire = AddButton(canvas_, "Fire", {100, 100}, {100, 100}, counts);
    events_.PointerDown(0, {150, 150});
    // This frame delivers the press while the button is still interactable. Without it both events
    // would be handled after the flag is cleared and no press would be counted.
    Frame();
    fire.interactable = false;
    events_.PointerUp(0, {150, 150});
    Frame();
    EXPECT_EQ(counts.presses, 1);
    // The release still comes, so code that started something on press gets the chance to stop it.
    // Only the click is withheld.
    EXPECT_EQ(counts.releases, 1);
    EXPECT_EQ(counts.clicks, 0);
}

TEST_F(ButtonTest, TouchesAreRoutedIndependently) {
    Counts fire;
    Counts reload;
    AddButton(canvas_, "Fire", {100, 100}, {100, 100}, fire);
    AddButton(canvas_, "Reload", {300, 100}, {100, 100}, reload);

    events_.PointerDown(0, {150, 150});          // the fire button is held by one finger ...
    PressAndRelease({350, 150}, {350, 150}, 1);  // ... while another taps reload
    EXPECT_EQ(reload.clicks, 1);
    EXPECT_EQ(fire.presses, 1);
    EXPECT_EQ(fire.releases, 0);
    EXPECT_TRUE(events_.IsPointerDown(0));

    events_.PointerUp(0, {150, 150});
    Frame();
    EXPECT_EQ(fire.releases, 1);
    EXPECT_EQ(fire.clicks, 1);
}

TEST_F(ButtonTest, ClickHelperPressesTheCentreAtTheNextFrameAndTellsWhetherTheElementIsOnTop) {
    Counts play;
    Counts popup;
    Button& button = AddButton(canvas_, "Play", {100, 100}, {200, 60}, play);
    button.GetSceneObject().SetTag("TAG_BTN_PLAY");
    std::string clickedTag;
    button.onClick.AddListener([&] { clickedTag = button.GetTag(); });

    EXPECT_TRUE(events_.Click(button.GetSceneObject()));
    EXPECT_EQ(play.clicks, 0) << "input waits for the frame";
    Frame();
    EXPECT_EQ(play.clicks, 1);
    EXPECT_EQ(clickedTag, "TAG_BTN_PLAY");

    // The popup spans (150, 80) to (250, 180) and so covers the play button's centre at (200,
    // 130). Click then returns false but still queues its input, and the popup gets the click.
    AddButton(canvas_, "Popup", {150, 80}, {100, 100}, popup);
    EXPECT_FALSE(events_.Click(button.GetSceneObject()));
    Frame();
    EXPECT_EQ(popup.clicks, 1);
    EXPECT_EQ(play.clicks, 1);
}

}  // namespace
}  // namespace platform
