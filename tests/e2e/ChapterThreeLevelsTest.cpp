// The third chapter's levels played through as a player does, headless through the automation interface:
// each is won with its recommended rifle and its own ways of failing show their hints (left alone, each is
// in LeftAloneTest).
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/FailHints.h"
#include "tests/e2e/LevelPlayer.h"

namespace e2e {
namespace {

// Level 15 is the highest level entered with this count, so one level more than the count can be
// played.
constexpr int kChapterThreeOpen = 14;     // levels unlocked: every level of the third chapter can be chosen
// Counted in frames because the loop that uses it steps one frame at a time; 600 frames for ten
// seconds means 60 to the second.
constexpr int kFramesToFirstShots = 600;  // ten seconds: a gunman fires every few

// The left thug gets a plain shot, the right one a shot that leads him, since half a second later
// he is to be caught on the move. The counters are read after the wait for the complete dialog, so
// they are checked with the level already won.
TEST(ChapterThreeLevelsTest, BothThugsByTheVanFallToTheFirstRifle) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 1);
    player.EnterLevel(11);
    player.Start();
    player.ShootAt("Levels/Level11/ThugLeft/Model/Torso");
    player.Step(0.5);
    player.ShootAhead("Levels/Level11/ThugRight/Model/Torso");
    EXPECT_TRUE(player.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail));
    EXPECT_EQ(player.Pref("Kills"), 2);
    EXPECT_EQ(player.Pref("Coins"), 200);
}

// No shot is fired, so only the getaway can end the level. Coins stay at 0, which also shows that
// the 200 in the winning test is the level's reward alone and not a balance carried in.
TEST(ChapterThreeLevelsTest, TheThugsGetIntoTheVanAndAwayFromAPlayerWhoWaits) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 1);
    player.EnterLevel(11);
    player.Start();
    EXPECT_EQ(player.FailHintWithin(60.0), hint::kEscaped);
    EXPECT_EQ(player.Pref("Coins"), 0);
}

// The hint tells which rule ended the level: this one differs from the hint for an escape, so the
// thugs driving off could not pass for the watchman's death.
TEST(ChapterThreeLevelsTest, TheYardsWatchmanIsInnocent) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 1);
    player.EnterLevel(11);
    player.Start();
    player.ShootAt("Levels/Level11/Watchman/Model/Torso");
    EXPECT_EQ(player.FailHintWithin(10.0), hint::kInnocent);
}

// The win takes two shots in a fixed order: the tyre stops the car, and only then is there a
// driver on foot to aim at.
TEST(ChapterThreeLevelsTest, AShotTyreStopsTheGetawayCarAndItsDriverFallsOnFoot) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 2);
    player.EnterLevel(13);
    player.Start();
    player.Step(1.0);
    player.ShootTyre("Levels/Level13/Car/WheelRearLeft", 0.0);
    // The runner sits below Getaway in the scene, so the test ends here if that never shows; the
    // later shot would have no target.
    ASSERT_TRUE(player.ShowsWithin("Levels/Level13/Car/Getaway", 10.0)) << player.Game().LogTail();
    EXPECT_FALSE(player.IsShowing("Levels/Level13/Car/Body/DriverSeat/Driver")) << "he got out";
    player.Step(3.0);  // across the road to the pavement, where he runs straight away from the vantage
    // A plain shot is enough for a running man here: moving straight away from the viewer, he
    // hardly shifts sideways in the picture and needs no lead.
    player.ShootAt("Levels/Level13/Car/Getaway/Runner/Model/Torso");
    EXPECT_TRUE(player.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_EQ(player.Pref("Coins"), 220);
}

// Same opening as the test before, but the second shot is left out, so the difference in outcome
// comes down to the driver alone.
TEST(ChapterThreeLevelsTest, TheDriverOnFootGetsAwayFromAPlayerWhoStopsOnlyTheCar) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 2);
    player.EnterLevel(13);
    player.Start();
    player.Step(1.0);
    player.ShootTyre("Levels/Level13/Car/WheelRearLeft", 0.0);
    // Waiting for the fail dialog comes first; the check that no win shows would mean little while
    // the level was still running.
    EXPECT_EQ(player.FailHintWithin(60.0), hint::kEscaped);
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kComplete)) << "a stopped car alone wins nothing";
}

// The robbers are listed by when they stop, not by letter. Each wait begins after the previous
// shot, so with another order a robber could make his one stop while the test was still watching
// for someone else.
TEST(ChapterThreeLevelsTest, TheThreeBankRobbersAreStoppedBeforeTheSideStreets) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 2);
    player.EnterLevel(14);
    player.Start();
    // each stops once to look back, in the order they come out: that is the moment to shoot him
    for (const char* robber : {"RobberB", "RobberA", "RobberC"}) {
        const std::string torso = std::string("Levels/Level14/") + robber + "/Model/Torso";
        // A robber who never stands still ends the test here, before a plain shot is wasted on a
        // running man.
        ASSERT_TRUE(player.StillWithin(torso, 20.0)) << robber;
        player.ShootAt(torso);
    }
    EXPECT_TRUE(player.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_EQ(player.Pref("Kills"), 3);
}

// The officer has a hint of his own, apart from the one for the watchman in level 11, so the two
// kinds of bystander must not be merged.
TEST(ChapterThreeLevelsTest, TheOfficerByTheBankIsNoTarget) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 2);
    player.EnterLevel(14);
    player.Start();
    player.ShootAt("Levels/Level14/Officer/Model/Torso");
    EXPECT_EQ(player.FailHintWithin(10.0), hint::kPolice);
}

// The dealer goes first because he is the one who can get away, while the guards stay to fight.
// Kills comes to 3 for him and the two guards; the buyer is left alone.
TEST(ChapterThreeLevelsTest, TheDealerAndBothArmedGuardsFallAtTheHandOver) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 2);
    player.EnterLevel(12);
    player.Start();
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/HealthBar")) << "the guards shoot back";
    player.ShootAt("Levels/Level12/Dealer/Model/Torso");
    for (const char* guard : {"GuardLeft", "GuardRight"}) {
        player.Step(1.0);
        player.ShootAt(std::string("Levels/Level12/") + guard + "/Model/Torso");
    }
    EXPECT_TRUE(player.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail));
    EXPECT_EQ(player.Pref("Kills"), 3);
}

// Each man has a briefcase in his own hand and the swap is one hiding while the other shows. Both
// are checked before and after, so a case that vanished, or showed twice, would fail the test.
TEST(ChapterThreeLevelsTest, UndisturbedTheDealerHandsTheCaseOverAndMakesForTheDepot) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 2);
    player.EnterLevel(12);
    player.Start();
    EXPECT_TRUE(player.IsShowing("Levels/Level12/Dealer/Model/RightArm/Briefcase"));
    EXPECT_FALSE(player.IsShowing("Levels/Level12/Buyer/Model/RightArm/Briefcase"));
    player.Step(25.0);  // the two meet, talk and swap
    EXPECT_FALSE(player.IsShowing("Levels/Level12/Dealer/Model/RightArm/Briefcase"));
    EXPECT_TRUE(player.IsShowing("Levels/Level12/Buyer/Model/RightArm/Briefcase"));
    // This has to come before the wait for the hint: it proves that 25 seconds without a shot cost
    // the player nothing, and that the level ends later, by the escape.
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail)) << "the guards wait for a shot";
    EXPECT_EQ(player.FailHintWithin(60.0), hint::kEscaped) << "the dealer got into the depot";
}

// The buyer walks to the meeting first, so the plain shot waits until he stands. His hint differs
// from the escape's, which proves the shot ended the level.
TEST(ChapterThreeLevelsTest, TheBuyerAtTheHandOverIsTheWrongGuy) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 2);
    player.EnterLevel(12);
    player.Start();
    ASSERT_TRUE(player.StillWithin("Levels/Level12/Buyer/Model/Torso", 30.0));
    player.ShootAt("Levels/Level12/Buyer/Model/Torso");
    EXPECT_EQ(player.FailHintWithin(10.0), hint::kWrongGuy);
}

// One second passes after each shot before the next aim, and after the last one too. Kills must be
// 4, so a win with a gunman still standing would not pass.
TEST(ChapterThreeLevelsTest, TheFourGunmenOnTheRoofFallToTheRecommendedRifle) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 2);
    player.EnterLevel(15);
    player.Start();
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/HealthBar"));
    for (const char* gunman : {"GunmanLeft", "GunmanMiddle", "GunmanRight", "GunmanTank"}) {
        player.ShootAt(std::string("Levels/Level15/") + gunman + "/Model/Torso");
        player.Step(1.0);
    }
    EXPECT_TRUE(player.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_EQ(player.Pref("Kills"), 4);
}

// The test sets both a lower and an upper bound on how long an idle player lives: at least 20
// seconds after the first flash, and at most 120 more.
TEST(ChapterThreeLevelsTest, TheRoofsGunmenGiveAPlayerWhoWaitsTensOfSecondsThenKillHim) {
    LevelPlayer player;
    player.Boot(kChapterThreeOpen, 2);
    player.EnterLevel(15);
    player.Start();
    bool flashed = false;
    // Single frames are stepped because a muzzle flash is brief and a longer step could pass over
    // it. The loop stops at the first flash, so the time used here varies up to ten seconds.
    for (int frame = 0; frame < kFramesToFirstShots && !flashed; ++frame) {
        player.Game().Ok({{"cmd", "step"}, {"frames", 1}});
        flashed = player.IsShowing("Levels/Level15/GunmanLeft/Model/RightArm/Gun/MuzzleFlash");
    }
    EXPECT_TRUE(flashed) << "his shots show at the muzzle";
    player.Step(20.0);
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail)) << "time to act";
    EXPECT_EQ(player.FailHintWithin(120.0), hint::kPlayerDeath);
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/CrackedGlass"));
}

}  // namespace
}  // namespace e2e
