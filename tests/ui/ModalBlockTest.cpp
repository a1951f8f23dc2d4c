/*
 * Checks that a modal block keeps pointer input away from the UI while it is active. The fixture
 * counts the events of buttons on two canvases, and the tests begin a block, send input, run a
 * frame and compare the counts. A block can leave one canvas open, and it also ends a press that
 * was already under way when it began.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

// The game's canvas with a held button and a plain button, and an advert's overlay canvas with a close
// button.
class ModalBlockTest : public UiFixture {
protected:
    ModalBlockTest() {
        SceneObject& game = AddCanvas("Game");
        Button& fire = AddImage(game, "Fire", {100, 100}, {100, 100}).AddComponent<Button>();
        fire.onPress.AddListener([this] { ++fire_presses_; });
        fire.onRelease.AddListener([this] { ++fire_releases_; });
        fire.onClick.AddListener([this] { ++fire_clicks_; });
        Button& menu = AddImage(game, "Menu", {300, 100}, {100, 100}).AddComponent<Button>();
        menu.onClick.AddListener([this] { ++menu_clicks_; });

        // The advert sorts at 10, above the game's canvas, and it is the canvas a test can hand to
        // BeginModal as the one that stays open.
        SceneObject& advert = AddCanvas("Advert", 10);
        overlay_ = advert.GetComponent<Canvas>();
        Button& close = AddImage(advert, "Close", {1100, 600}, {50, 50}).AddComponent<Button>();
        close.onClick.AddListener([this] { ++close_clicks_; });
    }
    void ClickMenu() {
        events_.Click(*scene().FindObject("Menu"));
        Frame();
    }

    Canvas* overlay_ = nullptr;
    int fire_presses_ = 0;
    int fire_releases_ = 0;
    int fire_clicks_ = 0;
    int menu_clicks_ = 0;
    int close_clicks_ = 0;
};

TEST_F(ModalBlockTest, BlockKeepsPointerInputFromTheGamesUiUntilItEnds) {
    // No canvas is passed, so nothing in the scene is let through.
    ModalBlock block = events_.BeginModal();
    EXPECT_TRUE(events_.IsModal());
    ClickMenu();
    EXPECT_EQ(menu_clicks_, 0);

    block.End();
    EXPECT_FALSE(block.IsActive());
    ClickMenu();
    EXPECT_EQ(menu_clicks_, 1);
}

TEST_F(ModalBlockTest, OverlaysOwnCanvasStillTakesInput) {
    ModalBlock block = events_.BeginModal(overlay_);
    events_.Click(*scene().FindObject("Close"));
    // ClickMenu runs the frame, which delivers the queued click on Close as well.
    ClickMenu();
    EXPECT_EQ(close_clicks_, 1);
    EXPECT_EQ(menu_clicks_, 0);
}

TEST_F(ModalBlockTest, BlockCallsOffAPressUnderWaySoNoButtonStaysHeld) {
    events_.PointerDown(0, {150, 150});
    // The press has to be delivered before the block begins, otherwise there would be no held
    // button to call off.
    Frame();
    ASSERT_EQ(fire_presses_, 1);

    {
        // The scope bounds the lifetime of the block object. The release is counted inside it,
        // although the pointer has not been lifted.
        ModalBlock block = events_.BeginModal();
        Frame();
        EXPECT_EQ(fire_releases_, 1);
        EXPECT_FALSE(events_.IsPointerDown(0));
    }
    events_.PointerUp(0, {150, 150});  // the finger lifts after the advert has gone
    Frame();
    // The press was already ended by the block, so the late lift must not give a second release or
    // a click.
    EXPECT_EQ(fire_releases_, 1);
    EXPECT_EQ(fire_clicks_, 0);
}

}  // namespace
}  // namespace platform
