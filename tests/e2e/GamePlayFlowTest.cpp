// Playing a level as a player does, from the main menu, driven through the automation interface on the real
// content: the objective screen, play, the fail hints, pausing, the dialogs' buttons and the rewarded skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "tests/e2e/FailHints.h"
#include "tests/e2e/LevelPlayer.h"

namespace e2e {
namespace {

using nlohmann::json;

constexpr const char* kLevelSelection = "Canvas/Screens/LevelSelection";
constexpr const char* kPause = "Canvas/Pause";
// ShootTyre fires once the tyre's centre is within 6 pixels of a point this far above the
// picture's centre. With y counted upwards and 12 here, the shot goes when the centre stands
// between 6 and 18 pixels above the crosshair, so it lands on the lower part of the wheel.
constexpr double kBelowTyreCentre = 12.0;  // pixels, at the strongest zoom on level 7
constexpr const char* kPrisoner = "Levels/Level01/Prisoner/Model/Torso";

// Each test gets its own LevelPlayer, and with it a fresh data folder, so stored coins, kills and
// unlocked levels don't carry over. Boot has to come first because it creates the game the other
// calls talk to, then EnterLevel, then Start. An ASSERT that fails inside Boot or EnterLevel
// leaves just that helper; the test body carries on and reports further failures.
class GamePlayFlowTest : public testing::Test {
protected:
    // Two frames are stepped after the press and again after the release, so the two states reach
    // the game in different frames.
    void PressBackKey() {
        for (const char* state : {"down", "up"}) {
            player_.Game().Ok({{"cmd", "key"}, {"name", "Back Key"}, {"state", state}});
            player_.Game().Ok({{"cmd", "step"}, {"frames", 2}});
        }
    }
    // The session's currentLevelNumber counts from zero: level 1 reads as 0 and level 2 as 1.
    json Session() { return player_.Game().Ok({{"cmd", "session"}}); }
    // Levels are numbered from 1 here and padded to two digits, so 3 gives "Levels/Level03". That
    // is 14 characters and the terminator, which fits the 16 bytes.
    json LevelScript(int level) {
        char root[16];
        std::snprintf(root, sizeof root, "Levels/Level%02d", level);
        return player_.Game().Ok({{"cmd", "get"}, {"path", root}, {"component", "LevelScript"}})["fields"];
    }
    // Nothing paid: the stored totals as a fresh data folder has them.
    void ExpectNothingPaid() {
        // Pref answers 0 for a key that isn't stored, so a total that was never written passes as
        // well as one written as 0.
        EXPECT_EQ(player_.Pref("Coins"), 0);
        EXPECT_EQ(player_.Pref("XP"), 0);
        EXPECT_EQ(player_.Pref("Kills"), 0);
    }
    // The default of true makes an answer without LEVEL_END count as not playing. Pausing doesn't
    // end the level, so this stays true under the pause screen.
    bool Playing() { return Session().value("LEVEL_END", true) == false; }

    LevelPlayer player_;
};

TEST_F(GamePlayFlowTest, TheObjectiveScreenShowsLevelOnesObjectiveAndRewards) {
    player_.Boot();
    player_.EnterLevel(1);
    EXPECT_EQ(player_.Label(std::string(LevelPlayer::kObjective) + "/Window/Objective"),
              "Prisoner has escaped. Stop him");
    EXPECT_EQ(player_.Label(std::string(LevelPlayer::kObjective) + "/Window/Coins"), "100");
    EXPECT_EQ(player_.Label(std::string(LevelPlayer::kObjective) + "/Window/Xp"), "10");
    EXPECT_FALSE(player_.IsShowing("Canvas/Hud"));
    player_.Start();
    EXPECT_FALSE(player_.IsShowing(LevelPlayer::kObjective));
    EXPECT_TRUE(player_.IsShowing("Canvas/Hud"));
    EXPECT_FALSE(player_.IsShowing("Canvas/Header"));
    // The kill counter is read after a short stretch of play, not in the state the Start click
    // leaves behind.
    player_.Step(0.2);
    EXPECT_EQ(player_.Label("Canvas/Hud/Kills"), "0/1");
}

TEST_F(GamePlayFlowTest, ShootingThePrisonerWinsLevelOnePaysItAndNextLeadsToLevelTwo) {
    player_.Boot();
    player_.EnterLevel(1);
    player_.Start();
    // Asserted because everything below depends on the shot; ShootAt answers false, without
    // firing, when it can't bring the crosshair within its tolerance.
    ASSERT_TRUE(player_.ShootAt(kPrisoner));
    // The fallback is the opposite of what is expected, so a missing field fails the check. The
    // level 3 tests expect false and therefore fall back to true.
    EXPECT_TRUE(LevelScript(1).value("isSlowMotion", false)) << "the last kill flies as bullet time";
    EXPECT_TRUE(player_.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player_.Game().LogTail();
    EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail));
    EXPECT_EQ(player_.Label(std::string(LevelPlayer::kComplete) + "/Window/Coins"), "100");
    EXPECT_EQ(player_.Label(std::string(LevelPlayer::kComplete) + "/Window/Xp"), "10");
    // The dialog's labels and the stored totals are checked separately: the reward must be saved
    // by the time the dialog shows, before Next is clicked.
    EXPECT_EQ(player_.Pref("Coins"), 100);
    EXPECT_EQ(player_.Pref("XP"), 10);
    EXPECT_EQ(player_.Pref("Kills"), 1);
    EXPECT_EQ(player_.Pref("LevelsUnlocked"), 1);
    player_.Click(std::string(LevelPlayer::kComplete) + "/Window/Next");
    EXPECT_EQ(player_.Game().StepAndScene(LevelPlayer::kLoadingWait), "MainMenu");
    EXPECT_TRUE(player_.IsShowing(kLevelSelection));
    // Next returns to the level selection with level 2 already current, which is 1 when counted
    // from zero.
    EXPECT_EQ(Session()["currentLevelNumber"], 1);
}

TEST_F(GamePlayFlowTest, WinningLevelOneAgainPaysAgainAndLeavesTheFrontier) {
    // The store starts with one level unlocked and no coins. A win that paid nothing would leave 0
    // coins, and one that moved the frontier again would leave LevelsUnlocked at 2.
    player_.Boot(1, LevelPlayer::kSteadiestRifle);
    player_.EnterLevel(1);
    player_.Start();
    // The result can be dropped here: ShootAt records a test failure itself when it never gets on
    // target.
    player_.ShootAt(kPrisoner);
    EXPECT_TRUE(player_.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player_.Game().LogTail();
    EXPECT_EQ(player_.Pref("Coins"), 100);
    EXPECT_EQ(player_.Pref("LevelsUnlocked"), 1);
}

TEST_F(GamePlayFlowTest, AKillAfterRestartingIsCountedOnce) {
    player_.Boot(0, LevelPlayer::kSteadiestRifle);
    player_.EnterLevel(1);
    player_.Start();
    player_.Click("Canvas/Hud/Pause");
    player_.Click(std::string(kPause) + "/Window/Restart");
    // The reloaded scene must be up before Start, which clicks the button on the new objective
    // screen.
    ASSERT_EQ(player_.Game().StepAndScene(LevelPlayer::kLoadingWait), "GamePlayScene");
    player_.Start();
    player_.ShootAt(kPrisoner);
    EXPECT_TRUE(player_.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player_.Game().LogTail();
    // The count is checked in three places: the label on screen, the level's own field and the
    // stored total. A kill counted twice would show as 2 in whichever of them took it twice.
    EXPECT_EQ(player_.Label("Canvas/Hud/Kills"), "1/1");
    EXPECT_EQ(LevelScript(1)["killCount"], 1);
    EXPECT_EQ(player_.Pref("Kills"), 1);
    EXPECT_EQ(player_.Pref("Coins"), 100);
}

TEST_F(GamePlayFlowTest, ShootingAGuardOnLevelOneFailsForThePolice) {
    player_.Boot(0, LevelPlayer::kSteadiestRifle);
    player_.EnterLevel(1);
    player_.Start();
    player_.ShootAt("Levels/Level01/GuardLeft/Model/Torso");
    EXPECT_EQ(player_.FailHintWithin(40.0), hint::kPolice);
    ExpectNothingPaid();
}

TEST_F(GamePlayFlowTest, ShootingTheShopkeeperOnLevelThreeFailsForTheInnocent) {
    player_.Boot(3, LevelPlayer::kSteadiestRifle);
    player_.EnterLevel(3);
    player_.Start();
    player_.ShootAt("Levels/Level03/Shopkeeper/Model/Torso");
    EXPECT_FALSE(LevelScript(3).value("isSlowMotion", true)) << "never bullet time on the third level";
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kInnocent);
    EXPECT_EQ(player_.Pref("Coins"), 0);
}

TEST_F(GamePlayFlowTest, TheGunmanOnLevelThreeFallsWithoutBulletTime) {
    player_.Boot(3, LevelPlayer::kSteadiestRifle);
    player_.EnterLevel(3);
    player_.Start();
    player_.ShootAt("Levels/Level03/Gunman/Model/Torso");
    EXPECT_FALSE(LevelScript(3).value("isSlowMotion", true));
    // Five seconds are enough here, against the 40 allowed where a win may first play out its
    // bullet time.
    EXPECT_TRUE(player_.ShowsWithin(LevelPlayer::kComplete, 5.0)) << player_.Game().LogTail();
    EXPECT_EQ(player_.Pref("Coins"), 120);
}

TEST_F(GamePlayFlowTest, AMissOnTheHostageLevelWastesTheBullet) {
    // With 6 unlocked, Boot stores 6 / 5 = 1 chapter as unlocked. Level 6 is then chosen from
    // chapter (6 - 1) / 5 + 1 = 2.
    player_.Boot(6, LevelPlayer::kSteadiestRifle);
    player_.EnterLevel(6);
    player_.Start();
    // The shot has to be aimed at something that isn't a person, so that it is really fired and
    // still hits nobody.
    player_.ShootAt("Levels/Level06/Dock");
    EXPECT_EQ(player_.FailHintWithin(5.0), hint::kWastedBullet);
    EXPECT_EQ(player_.Pref("Coins"), 0);
}

TEST_F(GamePlayFlowTest, WaitingOnLevelOneLetsThePrisonerEscape) {
    player_.Boot();
    player_.EnterLevel(1);
    player_.Start();
    EXPECT_EQ(player_.FailHintWithin(60.0), hint::kEscaped);
    EXPECT_FALSE(player_.IsShowing(LevelPlayer::kComplete));
    ExpectNothingPaid();
    EXPECT_EQ(player_.Pref("LevelsUnlocked"), 0);
}

TEST_F(GamePlayFlowTest, TheCabOnLevelSevenGetsAwayUnlessItsTyreIsShot) {
    // No rifle is chosen because nothing is fired in this test.
    player_.Boot(9);
    player_.EnterLevel(7);
    player_.Start();
    EXPECT_EQ(player_.FailHintWithin(60.0), hint::kEscaped);
    EXPECT_EQ(player_.Pref("Coins"), 0);
}

TEST_F(GamePlayFlowTest, TheEnemySniperOnLevelNineKillsAPlayerWhoWaits) {
    player_.Boot(9);
    player_.EnterLevel(9);
    player_.Start();
    EXPECT_EQ(player_.FailHintWithin(120.0), hint::kSniper);
    EXPECT_TRUE(player_.IsShowing("Canvas/Hud/CrackedGlass"));
    EXPECT_EQ(player_.Pref("Coins"), 0);
}

TEST_F(GamePlayFlowTest, TheEnemySniperOnLevelNineFallsToOneShot) {
    player_.Boot(9, LevelPlayer::kSteadiestRifle);
    player_.EnterLevel(9);
    player_.Start();
    player_.ShootAt("Levels/Level09/Sniper/Model/Torso");
    EXPECT_TRUE(player_.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player_.Game().LogTail();
    // Checked after the win, so a fail dialog that came up beside the complete dialog would be
    // caught.
    EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail)) << "his laser stops with him";
    EXPECT_EQ(player_.Pref("Coins"), 180);
}

TEST_F(GamePlayFlowTest, AShotTyreOnLevelSevenCrashesTheCabAndItsGangFights) {
    player_.Boot(9, LevelPlayer::kSteadiestRifle);
    player_.EnterLevel(7);
    player_.Start();
    player_.Step(1.0);
    player_.ShootTyre("Levels/Level07/Cab/WheelRearLeft", kBelowTyreCentre);
    // The gang has to be showing before the loop below, since its members are the next targets.
    ASSERT_TRUE(player_.ShowsWithin("Levels/Level07/Cab/Gang", 10.0)) << player_.Game().LogTail();
    EXPECT_TRUE(player_.IsShowing("Canvas/Hud/HealthBar")) << "the gang shoots back";
    for (const char* gangster : {"GangsterLeft", "GangsterRight"}) {
        player_.ShootAt(std::string("Levels/Level07/Cab/Gang/") + gangster + "/Model/Torso");
        // A second of play after each shot lets it take effect before the next aim starts or the
        // result is checked.
        player_.Step(1.0);
    }
    EXPECT_TRUE(player_.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player_.Game().LogTail();
    // The two gangsters make up the whole count; the shot at the tyre adds no kill.
    EXPECT_EQ(player_.Pref("Kills"), 2);
}

TEST_F(GamePlayFlowTest, PauseStopsTheClockAndResumeGoesOn) {
    player_.Boot();
    player_.EnterLevel(1);
    player_.Start();
    player_.Step(2.0);
    player_.Click("Canvas/Hud/Pause");
    EXPECT_TRUE(player_.IsShowing(kPause));
    EXPECT_EQ(player_.Label(std::string(kPause) + "/Window/Objective"), "Prisoner has escaped. Stop him");
    const json before =
        player_.Game().Ok({{"cmd", "get"}, {"path", "Levels/Level01/Prisoner"}, {"component", "SplineMove"}});
    // Sixty seconds is the time within which an unpaused level 1 ends in the escape, so a clock
    // that kept running would bring up the fail dialog here.
    player_.Step(60.0);
    EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail)) << "the escape waits while paused";
    player_.Click(std::string(kPause) + "/Window/Resume");
    EXPECT_FALSE(player_.IsShowing(kPause));
    // Resuming must let the escape finish: a level that stayed frozen would pass the checks above
    // and fail this one.
    EXPECT_EQ(player_.FailHintWithin(60.0), hint::kEscaped);
}

TEST_F(GamePlayFlowTest, TheBackKeyPausesAndResumes) {
    player_.Boot();
    player_.EnterLevel(1);
    player_.Start();
    PressBackKey();
    EXPECT_TRUE(player_.IsShowing(kPause));
    EXPECT_TRUE(Playing());
    PressBackKey();
    EXPECT_FALSE(player_.IsShowing(kPause));
}

TEST_F(GamePlayFlowTest, RestartFromPauseReloadsTheSameLevelAndHomeLeadsToTheMainMenu) {
    player_.Boot();
    player_.EnterLevel(1);
    player_.Start();
    player_.Click("Canvas/Hud/Pause");
    player_.Click(std::string(kPause) + "/Window/Restart");
    EXPECT_EQ(player_.Game().StepAndScene(LevelPlayer::kLoadingWait), "GamePlayScene");
    // Still level 1, counted from zero: a restart doesn't move on to another level.
    EXPECT_EQ(Session()["currentLevelNumber"], 0);
    EXPECT_TRUE(player_.IsShowing(LevelPlayer::kObjective));
    player_.Start();
    player_.Click("Canvas/Hud/Pause");
    player_.Click(std::string(kPause) + "/Window/Home");
    EXPECT_EQ(player_.Game().StepAndScene(LevelPlayer::kLoadingWait), "MainMenu");
    EXPECT_TRUE(player_.IsShowing("Canvas/Screens/MainMenu"));
    EXPECT_EQ(player_.Pref("Kills"), 0) << "no kills were made";
}

TEST_F(GamePlayFlowTest, TheRewardedSkipLoadsTheNextLevelAndMovesTheFrontier) {
    player_.Boot();
    player_.EnterLevel(1);
    player_.Start();
    // Used for its waiting; the hint itself isn't needed. It steps until the fail dialog shows,
    // which the Skip button belongs to, and records a failure if the dialog doesn't come.
    player_.FailHintWithin(60.0);
    player_.Click(std::string(LevelPlayer::kFail) + "/Window/Skip");
    // The click on Skip isn't enough by itself: the reward is delivered through this command, and
    // the frontier and the next level are checked after it.
    player_.Game().Ok({{"cmd", "reward"}});
    EXPECT_EQ(player_.Pref("LevelsUnlocked"), 1);
    EXPECT_EQ(player_.Game().StepAndScene(LevelPlayer::kLoadingWait), "GamePlayScene");
    EXPECT_EQ(Session()["currentLevelNumber"], 1);
    EXPECT_TRUE(player_.IsShowing(LevelPlayer::kObjective)) << "the next level starts afresh";
    // The skip moves the frontier from 0 to 1 but gives no coins, XP or kills.
    ExpectNothingPaid();
}

TEST_F(GamePlayFlowTest, RetryingAfterAFailureStartsTheLevelAgainWithOneDialog) {
    player_.Boot();
    player_.EnterLevel(1);
    player_.Start();
    player_.FailHintWithin(60.0);
    player_.Step(1.5);  // the level-end advert comes a second after the dialog
    player_.Click(std::string(LevelPlayer::kFail) + "/Window/Retry");
    EXPECT_EQ(player_.Game().StepAndScene(LevelPlayer::kLoadingWait), "GamePlayScene");
    EXPECT_TRUE(Playing()) << "the level end is cleared";
    player_.Start();
    EXPECT_EQ(player_.FailHintWithin(60.0), hint::kEscaped);
    // The second failure needs the same wait as the first, or its advert wouldn't be among the
    // calls yet.
    player_.Step(1.5);
    // The list covers both rounds, so it is filtered by name and by placement, which is compared
    // as the text "2". Other adverts shown on the way don't count.
    const json calls = player_.Game().Ok({{"cmd", "ads"}})["calls"];
    const auto levelEnds = std::count_if(calls.begin(), calls.end(), [](const json& call) {
        return call["name"] == "ShowInterstitial" && call["argument"] == "2";
    });
    EXPECT_EQ(levelEnds, 2) << "one level-end advert per level played";
}

}  // namespace
}  // namespace e2e
