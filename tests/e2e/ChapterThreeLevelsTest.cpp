// The third chapter's levels played through as a player does, headless through the automation interface:
// each is won with its recommended rifle, its own ways of failing show their hints, and each one left alone
// comes to its end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/ChapterThreePlayer.h"

namespace e2e {
namespace {

constexpr int kChapterThreeOpen = 14;  // levels unlocked: every level of the third chapter can be chosen
constexpr const char* kEscaped = "Criminal has escaped, you need to shoot fast.";
constexpr int kFramesToFirstShots = 600;  // ten seconds: a gunman fires every few
constexpr const char* kInnocent = "Dont kill innocent people.";

TEST(ChapterThreeLevelsTest, BothThugsByTheVanFallToTheFirstRifle) {
    ChapterThreePlayer player(kChapterThreeOpen, 1);
    player.EnterLevel(11);
    player.Start();
    player.ShootAt("Levels/Level11/ThugLeft/Model/Torso");
    player.Step(0.5);
    player.ShootAhead("Levels/Level11/ThugRight/Model/Torso");
    EXPECT_TRUE(player.ShowsWithin(ChapterThreePlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_FALSE(player.IsShowing(ChapterThreePlayer::kFail));
    EXPECT_EQ(player.Pref("Kills"), 2);
    EXPECT_EQ(player.Pref("Coins"), 200);
}

TEST(ChapterThreeLevelsTest, TheThugsGetIntoTheVanAndAwayFromAPlayerWhoWaits) {
    ChapterThreePlayer player(kChapterThreeOpen, 1);
    player.EnterLevel(11);
    player.Start();
    EXPECT_EQ(player.FailHintWithin(60.0), kEscaped);
    EXPECT_EQ(player.Pref("Coins"), 0);
}

TEST(ChapterThreeLevelsTest, TheYardsWatchmanIsInnocent) {
    ChapterThreePlayer player(kChapterThreeOpen, 1);
    player.EnterLevel(11);
    player.Start();
    player.ShootAt("Levels/Level11/Watchman/Model/Torso");
    EXPECT_EQ(player.FailHintWithin(10.0), kInnocent);
}

TEST(ChapterThreeLevelsTest, AShotTyreStopsTheGetawayCarAndItsDriverFallsOnFoot) {
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(13);
    player.Start();
    player.Step(1.0);
    player.ShootAhead("Levels/Level13/Car/WheelRearLeft");
    ASSERT_TRUE(player.ShowsWithin("Levels/Level13/Car/Getaway", 10.0)) << player.Game().LogTail();
    EXPECT_FALSE(player.IsShowing("Levels/Level13/Car/Body/DriverSeat/Driver")) << "he got out";
    player.Step(3.0);  // across the road to the pavement, where he runs straight away from the vantage
    player.ShootAt("Levels/Level13/Car/Getaway/Runner/Model/Torso");
    EXPECT_TRUE(player.ShowsWithin(ChapterThreePlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_EQ(player.Pref("Coins"), 220);
}

TEST(ChapterThreeLevelsTest, TheDriverOnFootGetsAwayFromAPlayerWhoStopsOnlyTheCar) {
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(13);
    player.Start();
    player.Step(1.0);
    player.ShootAhead("Levels/Level13/Car/WheelRearLeft");
    EXPECT_EQ(player.FailHintWithin(60.0), kEscaped);
    EXPECT_FALSE(player.IsShowing(ChapterThreePlayer::kComplete)) << "a stopped car alone wins nothing";
}

TEST(ChapterThreeLevelsTest, TheThreeBankRobbersAreStoppedBeforeTheSideStreets) {
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(14);
    player.Start();
    // each stops once to look back, in the order they come out: that is the moment to shoot him
    for (const char* robber : {"RobberB", "RobberA", "RobberC"}) {
        const std::string torso = std::string("Levels/Level14/") + robber + "/Model/Torso";
        ASSERT_TRUE(player.StillWithin(torso, 20.0)) << robber;
        player.ShootAt(torso);
    }
    EXPECT_TRUE(player.ShowsWithin(ChapterThreePlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_EQ(player.Pref("Kills"), 3);
}

TEST(ChapterThreeLevelsTest, TheOfficerByTheBankIsNoTarget) {
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(14);
    player.Start();
    player.ShootAt("Levels/Level14/Officer/Model/Torso");
    EXPECT_EQ(player.FailHintWithin(10.0), "You cannot kill Police Officers!");
}

TEST(ChapterThreeLevelsTest, TheDealerAndBothArmedGuardsFallAtTheHandOver) {
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(12);
    player.Start();
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/HealthBar")) << "the guards shoot back";
    player.ShootAt("Levels/Level12/Dealer/Model/Torso");
    for (const char* guard : {"GuardLeft", "GuardRight"}) {
        player.Step(1.0);
        player.ShootAt(std::string("Levels/Level12/") + guard + "/Model/Torso");
    }
    EXPECT_TRUE(player.ShowsWithin(ChapterThreePlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_FALSE(player.IsShowing(ChapterThreePlayer::kFail));
    EXPECT_EQ(player.Pref("Kills"), 3);
}

TEST(ChapterThreeLevelsTest, UndisturbedTheDealerHandsTheCaseOverAndMakesForTheDepot) {
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(12);
    player.Start();
    EXPECT_TRUE(player.IsShowing("Levels/Level12/Dealer/Model/RightArm/Briefcase"));
    EXPECT_FALSE(player.IsShowing("Levels/Level12/Buyer/Model/RightArm/Briefcase"));
    player.Step(25.0);  // the two meet, talk and swap
    EXPECT_FALSE(player.IsShowing("Levels/Level12/Dealer/Model/RightArm/Briefcase"));
    EXPECT_TRUE(player.IsShowing("Levels/Level12/Buyer/Model/RightArm/Briefcase"));
    EXPECT_FALSE(player.IsShowing(ChapterThreePlayer::kFail)) << "the guards wait for a shot";
    EXPECT_EQ(player.FailHintWithin(60.0), kEscaped) << "the dealer got into the depot";
}

TEST(ChapterThreeLevelsTest, TheBuyerAtTheHandOverIsTheWrongGuy) {
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(12);
    player.Start();
    ASSERT_TRUE(player.StillWithin("Levels/Level12/Buyer/Model/Torso", 30.0));
    player.ShootAt("Levels/Level12/Buyer/Model/Torso");
    EXPECT_EQ(player.FailHintWithin(10.0), "You have killed wrong guy.");
}

TEST(ChapterThreeLevelsTest, TheFourGunmenOnTheRoofFallToTheRecommendedRifle) {
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(15);
    player.Start();
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/HealthBar"));
    for (const char* gunman : {"GunmanLeft", "GunmanMiddle", "GunmanRight", "GunmanTank"}) {
        player.ShootAt(std::string("Levels/Level15/") + gunman + "/Model/Torso");
        player.Step(1.0);
    }
    EXPECT_TRUE(player.ShowsWithin(ChapterThreePlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_EQ(player.Pref("Kills"), 4);
}

TEST(ChapterThreeLevelsTest, TheRoofsGunmenGiveAPlayerWhoWaitsTensOfSecondsThenKillHim) {
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(15);
    player.Start();
    bool flashed = false;
    for (int frame = 0; frame < kFramesToFirstShots && !flashed; ++frame) {
        player.Game().Ok({{"cmd", "step"}, {"frames", 1}});
        flashed = player.IsShowing("Levels/Level15/GunmanLeft/Model/RightArm/Gun/MuzzleFlash");
    }
    EXPECT_TRUE(flashed) << "his shots show at the muzzle";
    player.Step(20.0);
    EXPECT_FALSE(player.IsShowing(ChapterThreePlayer::kFail)) << "time to act";
    EXPECT_EQ(player.FailHintWithin(120.0), "You ran out of Health, shoot fast!");
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/CrackedGlass"));
}

struct LeftAlone {
    int level;
    const char* hint;
};

void PrintTo(const LeftAlone& alone, std::ostream* out) {
    *out << "level " << alone.level;
}

class ChapterThreeLevelLeftAloneTest : public testing::TestWithParam<LeftAlone> {};

// Five minutes of game time with nobody at the rifle, in large steps: the level ends in its failure.
TEST_P(ChapterThreeLevelLeftAloneTest, EndsInItsFailure) {
    constexpr double kFiveMinutes = 300.0;
    constexpr double kLargeStep = 30.0;
    ChapterThreePlayer player(kChapterThreeOpen, 2);
    player.EnterLevel(GetParam().level);
    player.Start();
    player.Step(kFiveMinutes);
    EXPECT_EQ(player.FailHintWithin(kLargeStep, kLargeStep), GetParam().hint);
    EXPECT_FALSE(player.IsShowing(ChapterThreePlayer::kComplete));
}

INSTANTIATE_TEST_SUITE_P(EachLevel, ChapterThreeLevelLeftAloneTest,
                         testing::Values(LeftAlone{11, kEscaped}, LeftAlone{12, kEscaped},
                                         LeftAlone{13, kEscaped}, LeftAlone{14, kEscaped},
                                         LeftAlone{15, "You ran out of Health, shoot fast!"}),
                         [](const testing::TestParamInfo<LeftAlone>& level) {
                             return "Level" + std::to_string(level.param.level);
                         });

}  // namespace
}  // namespace e2e
