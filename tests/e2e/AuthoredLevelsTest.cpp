// Levels 2, 4, 5, 8 and 10 played as a player plays them, through the automation interface on the real
// content: each is won with the first rifle and each of its own fail hints is reached (left alone, each is in
// LeftAloneTest).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/FailHints.h"
#include "tests/e2e/LevelPlayer.h"

namespace e2e {
namespace {

constexpr int kOpenLevels = 9;           // levels 1 to 10 open
constexpr double kBulletTimeEnd = 40.0;  // game seconds a slow last bullet may take to end the level
constexpr double kOutOfCoverWait = 40.0;
constexpr double kPastTheCellBlock = 4.5;  // seconds from a prisoner's start on level 5 to his showing
constexpr double kMoveLook = 0.5;          // seconds a player watches a character to see whether it moves
constexpr double kMovedPixels = 3.0;       // on the screen, in that time: the character is on the move

std::string Character(int level, const std::string& name) {
    char root[16];
    std::snprintf(root, sizeof root, "Levels/Level%02d", level);
    return name.empty() ? std::string(root) : root + ("/" + name);
}

std::string Torso(int level, const std::string& name) {
    return Character(level, name) + "/Model/Torso";
}

std::string Head(int level, const std::string& name) {
    return Torso(level, name) + "/Head";
}

class AuthoredLevelsTest : public testing::Test {
protected:
    void Play(int level, int rifle = 1) {
        player_.Boot(kOpenLevels, rifle);
        player_.Play(level);
    }
    // A player waits for a runner to break from cover (to move on the screen against the level's ground,
    // whatever the view does meanwhile) before taking the shot.
    bool WaitUntilOnTheMove(int level, const std::string& name) {
        const std::string character = Character(level, name);
        const std::string ground = Character(level, "");
        for (double waited = 0.0; waited < kOutOfCoverWait; waited += kMoveLook) {
            const PicturePoint before = player_.Apart(character, ground);
            player_.Step(kMoveLook);
            const PicturePoint after = player_.Apart(character, ground);
            if (std::hypot(after[0] - before[0], after[1] - before[1]) > kMovedPixels) {
                return true;
            }
        }
        return false;
    }
    void ExpectWon(int kills) {
        EXPECT_TRUE(player_.ShowsWithin(LevelPlayer::kComplete, kBulletTimeEnd)) << player_.Game().LogTail();
        EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail));
        EXPECT_EQ(player_.Prefs().value("Kills", 0), kills);
    }
    // Leads each of `targets` (characters of `level`) in turn as they move, `clear` seconds after they set
    // off (time to leave their cover).
    void ShootEachOnTheMove(int level, const std::vector<std::string>& targets, double clear = 0.0) {
        for (const std::string& target : targets) {
            ASSERT_TRUE(WaitUntilOnTheMove(level, target)) << target;
            player_.Step(clear);
            ASSERT_TRUE(player_.ShootAhead(Torso(level, target)));
            player_.Step(0.5);
        }
    }

    LevelPlayer player_;
};

TEST_F(AuthoredLevelsTest, BothPrisonersOnLevelTwoFallBeforeTheFence) {
    Play(2);
    ShootEachOnTheMove(2, {"PrisonerLeft", "PrisonerRight"});
    ExpectWon(2);
}

TEST_F(AuthoredLevelsTest, BothGangstersOnLevelFourFallInTheCrowd) {
    Play(4);
    ShootEachOnTheMove(4, {"GangsterLeft", "GangsterRight"});
    ExpectWon(2);
}

TEST_F(AuthoredLevelsTest, TheThreePrisonersOnLevelFiveFallOneByOneAtNight) {
    Play(5);
    ShootEachOnTheMove(5, {"Prisoner1", "Prisoner2", "Prisoner3"}, kPastTheCellBlock);
    ExpectWon(3);
}

TEST_F(AuthoredLevelsTest, TheCriminalOnLevelEightAndBothBodyguardsFall) {
    Play(8);
    EXPECT_TRUE(player_.IsShowing("Canvas/Hud/HealthBar")) << "the bodyguards shoot back";
    ASSERT_TRUE(WaitUntilOnTheMove(8, "Criminal"));
    ASSERT_TRUE(player_.ShootAhead(Torso(8, "Criminal")));
    player_.Step(0.5);
    for (const char* guard : {"BodyguardLeft", "BodyguardRight"}) {
        ASSERT_TRUE(player_.ShootAt(Torso(8, guard)));
        player_.Step(0.5);
    }
    ExpectWon(3);
}

TEST_F(AuthoredLevelsTest, AHeadShotOnTheBlueCapAtTheExchangeWinsLevelTen) {
    Play(10);
    ASSERT_TRUE(player_.ShowsWithin(Character(10, "Contact/Briefcase"), 60.0)) << "the case changes hands";
    ASSERT_TRUE(player_.ShootAt(Head(10, "BlueCap")));
    ExpectWon(1);
}

// One of a level's own fail hints, reached by a shot at `target` (the escapes are reached by waiting, below).
struct FailCase {
    const char* name;
    int level;
    const char* target;
    const char* hint;
};

void PrintTo(const FailCase& failure, std::ostream* out) {
    *out << failure.name;
}

class AuthoredLevelFailTest : public AuthoredLevelsTest, public testing::WithParamInterface<FailCase> {};

TEST_P(AuthoredLevelFailTest, ShowsItsHint) {
    const FailCase& failure = GetParam();
    Play(failure.level, LevelPlayer::kSteadiestRifle);
    ASSERT_TRUE(player_.ShootAhead(failure.target));
    EXPECT_EQ(player_.FailHintWithin(kBulletTimeEnd), failure.hint);
    EXPECT_EQ(player_.Prefs().value("Coins", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    LevelsOwnHints, AuthoredLevelFailTest,
    testing::Values(
        FailCase{"LevelTwoPoliceOfficer", 2, "Levels/Level02/GuardLeft/Model/Torso", hint::kPolice},
        FailCase{"LevelFourInnocent", 4, "Levels/Level04/WomanLeft/Model/Torso", hint::kInnocent},
        FailCase{"LevelFivePoliceOfficer", 5, "Levels/Level05/GuardYard/Model/Torso", hint::kPolice},
        FailCase{"LevelTenBodyShotOnTheBlueCap", 10, "Levels/Level10/BlueCap/Model/Torso", hint::kHeadShot},
        FailCase{"LevelTenContact", 10, "Levels/Level10/Contact/Model/Torso", hint::kWrongGuy},
        FailCase{"LevelTenInnocent", 10, "Levels/Level10/FountainWalker/Model/Torso", hint::kInnocent}),
    [](const testing::TestParamInfo<FailCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
