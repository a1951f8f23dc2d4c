// Levels 20 to 23 played through as a player does, headless through the automation interface: each is won
// with its recommended rifle, and each of its own ways of failing shows its hint.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "tests/e2e/FailHints.h"
#include "tests/e2e/LevelPlayer.h"

namespace e2e {
namespace {

constexpr int kLevelsOpen = 22;           // the frontier: every level up to 23 can be chosen
constexpr int kRecommendedRifle = 3;      // the level table's rifle for all four
constexpr int kFramesToFirstShots = 600;  // ten seconds: a gunman fires every few
constexpr double kTimeToAct = 20.0;       // game seconds armed enemies leave a passive player at least

std::string Torso(const std::string& level, const std::string& person) {
    return "Levels/" + level + "/" + person + "/Model/Torso";
}

void Play(LevelPlayer& player, int level) {
    player.Boot(kLevelsOpen, kRecommendedRifle);
    player.Play(level);
}

class ChapterFiveLevelsTest : public testing::Test {
protected:
    void Play(int level) { e2e::Play(player, level); }

    void ShootEach(const std::string& level, std::initializer_list<const char*> people) {
        for (const char* person : people) {
            ASSERT_TRUE(player.ShootAt(Torso(level, person))) << person;
            player.Step(0.5);
        }
    }

    // Steps one frame at a time until the gun's muzzle flash shows, at most ten seconds.
    bool MuzzleFlashesWithin(const std::string& gunman) {
        for (int frame = 0; frame < kFramesToFirstShots; ++frame) {
            if (player.IsShowing(gunman + "/Model/RightArm/Gun/MuzzleFlash")) {
                return true;
            }
            player.StepFrames(1);
        }
        return false;
    }

    void ExpectWon(int kills, int coins) {
        EXPECT_TRUE(player.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player.Game().LogTail();
        EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail))
            << player.Label(std::string(LevelPlayer::kFail) + "/Window/Hint");
        EXPECT_EQ(player.Pref("Kills"), kills);
        EXPECT_EQ(player.Pref("Coins"), coins);
    }

    // The armed enemies' fire shows and leaves time to act, then it kills a player who does nothing.
    void ExpectShotDownWhileWaiting(const std::string& gunman) {
        EXPECT_TRUE(MuzzleFlashesWithin(gunman)) << "his shots show at the muzzle";
        player.Step(kTimeToAct);
        EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail)) << "time to act";
        EXPECT_EQ(player.FailHintWithin(150.0, 2.0), hint::kPlayerDeath);
        EXPECT_TRUE(player.IsShowing("Canvas/Hud/CrackedGlass"));
    }

    LevelPlayer player;
};

TEST_F(ChapterFiveLevelsTest, TheSevenInmatesOfTheSecondVanCrashFallToTheRecommendedRifle) {
    Play(20);
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/HealthBar")) << "two of them shoot back";
    // the runners in the order they would break away, while they still stand by the van; then the gunmen
    ShootEach("Level20",
              {"RunnerA", "RunnerB", "RunnerC", "RunnerD", "RunnerE", "GunmanLeft", "GunmanRight"});
    ExpectWon(7, 290);
}

TEST_F(ChapterFiveLevelsTest, AnInmateWhoReachesTheCrossStreetEscapes) {
    Play(20);
    EXPECT_EQ(player.FailHintWithin(60.0), hint::kEscaped);
}

TEST_F(ChapterFiveLevelsTest, TheArmedInmatesKillAPlayerWhoStopsOnlyTheRunners) {
    Play(20);
    ShootEach("Level20", {"RunnerA", "RunnerB", "RunnerC", "RunnerD", "RunnerE"});
    ExpectShotDownWhileWaiting("Levels/Level20/GunmanLeft");
}

TEST_F(ChapterFiveLevelsTest, TheHostageTakerThenBothGuardsInTheRoomFall) {
    Play(21);
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/HealthBar"));
    ShootEach("Level21", {"Taker", "GuardLeft", "GuardRight"});
    ExpectWon(3, 300);
}

TEST_F(ChapterFiveLevelsTest, TheRoomsGuardsShootAtAPlayerWhoWaits) {
    Play(21);
    ExpectShotDownWhileWaiting("Levels/Level21/GuardLeft");
}

TEST_F(ChapterFiveLevelsTest, TheMafiaGroupFallsBeforeItGetsAwayFromThePatrolCar) {
    Play(22);
    // the first one where the group stops by the car; the shot freezes the others for a few seconds
    ASSERT_TRUE(player.StillWithin(Torso("Level22", "MobsterA"), 40.0));
    ShootEach("Level22", {"MobsterA", "MobsterB", "MobsterC", "MobsterD"});
    ExpectWon(4, 310);
}

TEST_F(ChapterFiveLevelsTest, TheSniperThenTheGunmenOnBothRoofsFall) {
    Play(23);
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/HealthBar"));
    ShootEach("Level23", {"Sniper", "GunmanWestLeft", "GunmanWestRight", "GunmanEast"});
    ExpectWon(4, 320);
}

TEST_F(ChapterFiveLevelsTest, TheSnipersLaserClosesOnAPlayerWhoWaits) {
    Play(23);
    player.Step(kTimeToAct);
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail)) << "time to find him in the scope";
    EXPECT_EQ(player.FailHintWithin(40.0), hint::kSniper);
}

TEST_F(ChapterFiveLevelsTest, WithTheSniperDownTheGunmenKillAPlayerWhoWaits) {
    Play(23);
    ASSERT_TRUE(player.ShootAt(Torso("Level23", "Sniper")));
    ExpectShotDownWhileWaiting("Levels/Level23/GunmanEast");
}

// One shot at what is no target.
struct WrongShot {
    const char* name;
    int level;
    const char* target;
    const char* hint;
};

void PrintTo(const WrongShot& shot, std::ostream* out) {
    *out << shot.target;
}

class ChapterFiveWrongShotTest : public testing::TestWithParam<WrongShot> {};

TEST_P(ChapterFiveWrongShotTest, FailsTheLevelWithItsHint) {
    LevelPlayer player;
    Play(player, GetParam().level);
    ASSERT_TRUE(player.ShootAhead(GetParam().target));
    EXPECT_EQ(player.FailHintWithin(10.0), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    EachLevel, ChapterFiveWrongShotTest,
    testing::Values(
        WrongShot{"TheVansEscort", 20, "Levels/Level20/OfficerLeft/Model/Torso", hint::kPolice},
        // before the taker falls, a shot that strikes no one in the room wastes the bullet
        WrongShot{"TheRoomsBackWall", 21, "Levels/Level21/BackWall", hint::kWastedBullet},
        WrongShot{"TheHostage", 21, "Levels/Level21/Hostage/Model/Torso", hint::kInnocent},
        WrongShot{"AnOfficerByThePatrolCar", 22, "Levels/Level22/OfficerMiddle/Model/Torso", hint::kPolice},
        WrongShot{"AWalkerOnThePavement", 22, "Levels/Level22/WalkerMan/Model/Torso", hint::kInnocent}),
    [](const testing::TestParamInfo<WrongShot>& shot) { return std::string(shot.param.name); });

}  // namespace
}  // namespace e2e
