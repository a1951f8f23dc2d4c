// Levels 24 to 27 played as a player plays them, headless through the automation interface: the night
// break-out, the gang on the far roof, the guarded hostage room and the mafia at the night market are each
// won with the recommended rifle, and each of their own fail hints is reached by a shot or by waiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/FailHints.h"
#include "tests/e2e/LevelPlayer.h"

namespace e2e {
namespace {

constexpr int kChaptersFiveAndSixOpen = 26;  // levels unlocked: 24 to 27 can all be chosen
constexpr double kLevelEnd = 40.0;           // game seconds a slow last bullet may take to end the level
constexpr double kBreakOutCap = 120.0;       // a competent player has the ten prisoners well before this
constexpr double kStandStillWait = 8.0;      // a prisoner stands at the door, or alerted, for longer
constexpr double kTimeToAct = 20.0;          // armed men give a player who does nothing at least this
constexpr double kDeathWithin = 150.0;
constexpr int kBreakOutKills = 10;

std::string Root(int level) {
    return "Levels/Level" + std::to_string(level);
}

std::string Torso(int level, const std::string& name) {
    return Root(level) + "/" + name + "/Model/Torso";
}

class PrisonRoofRoomMarketLevelsTest : public testing::Test {
protected:
    void Play(int level, int rifle) {
        player_.Boot(kChaptersFiveAndSixOpen, rifle);
        player_.Play(level);
    }
    void ExpectWon(int kills) {
        EXPECT_TRUE(player_.ShowsWithin(LevelPlayer::kComplete, kLevelEnd)) << player_.Game().LogTail();
        EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail));
        EXPECT_EQ(player_.Pref("Kills"), kills);
    }
    double Now() { return player_.Game().Ok({{"cmd", "step"}, {"frames", 0}})["time"].get<double>(); }
    // The level's people still standing, as its script lists them, whose path starts with `prefix` (a body
    // the kit has removed leaves an empty entry).
    std::vector<std::string> Standing(int level, const std::string& prefix) {
        const nlohmann::json fields = player_.Game().Ok(
            {{"cmd", "get"}, {"path", Root(level)}, {"component", "LevelScript"}})["fields"];
        std::vector<std::string> people;
        for (const nlohmann::json& path : fields["_characters"]) {
            if (path.is_string() && path.get<std::string>().starts_with(Root(level) + "/" + prefix)) {
                people.push_back(path.get<std::string>());
            }
        }
        return people;
    }

    LevelPlayer player_;
};

// The prisoner out longest first: one standing (at the door, or alerted) is aimed at, one on his way led.
TEST_F(PrisonRoofRoomMarketLevelsTest, TheBreakOutIsStoppedWithTheThirdRifle) {
    Play(24, 3);
    const double start = Now();
    while (!player_.IsShowing(LevelPlayer::kComplete) && !player_.IsShowing(LevelPlayer::kFail) &&
           Now() - start < kBreakOutCap) {
        const std::vector<std::string> prisoners = Standing(24, "Level24Prisoner");
        if (prisoners.empty() || !player_.IsShowing("Canvas/Hud/Fire")) {
            player_.Step(0.5);  // the next break-out, or the last bullet's flight
            continue;
        }
        const std::string torso = prisoners.front() + "/Model/Torso";
        const bool still = player_.StillWithin(torso, kStandStillWait);
        ASSERT_TRUE(still ? player_.ShootAt(torso) : player_.ShootAhead(torso)) << torso;
        player_.Step(0.5);
    }
    ExpectWon(kBreakOutKills);
}

TEST_F(PrisonRoofRoomMarketLevelsTest, BrokenOutPrisonersAreTheLevelsOwnAndOneReachesTheRoadUnhindered) {
    Play(24, 3);
    player_.Step(13.0);  // two break-outs, six seconds apart
    EXPECT_TRUE(player_.IsShowing(Root(24) + "/Level24PrisonerWest-1"));
    EXPECT_TRUE(player_.IsShowing(Root(24) + "/Level24PrisonerMiddle-2"));
    EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail)) << "he is still in the yard";
    EXPECT_EQ(player_.FailHintWithin(90.0), hint::kEscaped);
}

TEST_F(PrisonRoofRoomMarketLevelsTest, TheGateGuardIsNoTarget) {
    Play(24, 3);
    EXPECT_TRUE(player_.ShootAt(Torso(24, "GuardGate")));
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kPolice);
}

TEST_F(PrisonRoofRoomMarketLevelsTest, TheGangOnTheFarRoofFallsToTheThirdRifle) {
    Play(25, 3);
    EXPECT_TRUE(player_.IsShowing("Canvas/Hud/HealthBar")) << "they shoot back";
    for (const char* gunman : {"GunmanStairs", "GunmanTank", "GunmanLedge", "GunmanVent", "GunmanCorner"}) {
        EXPECT_TRUE(player_.ShootAt(Torso(25, gunman))) << gunman;
        player_.Step(1.0);
    }
    ExpectWon(5);
}

TEST_F(PrisonRoofRoomMarketLevelsTest, TheGangThatSpottedThePlayerGivesHimTensOfSecondsThenKillsHim) {
    Play(25, 3);
    player_.Step(kTimeToAct);
    EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail)) << "time to act";
    EXPECT_EQ(player_.FailHintWithin(kDeathWithin), hint::kPlayerDeath);
}

TEST_F(PrisonRoofRoomMarketLevelsTest, TheHostageIsFreedAndHerThreeArmedGuardsFall) {
    Play(26, 4);
    EXPECT_TRUE(player_.IsShowing("Canvas/Hud/HealthBar"));
    EXPECT_TRUE(player_.ShootAt(Torso(26, "Taker")));
    for (const char* guard : {"GuardLeft", "GuardRight", "GuardBack"}) {
        player_.Step(1.0);
        EXPECT_TRUE(player_.ShootAt(Torso(26, guard))) << guard;
    }
    ExpectWon(4);
    EXPECT_FALSE(Standing(26, "Hostage").empty()) << "she got away";
}

TEST_F(PrisonRoofRoomMarketLevelsTest, AShotIntoTheRoomsLintelWastesTheBullet) {
    Play(26, 4);
    EXPECT_TRUE(player_.ShootAt(Root(26) + "/Lintel"));
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kWastedBullet);
}

TEST_F(PrisonRoofRoomMarketLevelsTest, TheHostageIsInnocent) {
    Play(26, 4);
    EXPECT_TRUE(player_.ShootAt(Torso(26, "Hostage")));
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kInnocent);
}

TEST_F(PrisonRoofRoomMarketLevelsTest, TheRoomsGuardsSpotThePlayerAndKillHimIfHeWaits) {
    Play(26, 4);
    player_.Step(kTimeToAct);
    EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail)) << "time to act";
    EXPECT_EQ(player_.FailHintWithin(kDeathWithin), hint::kPlayerDeath);
}

// Gathered at the square's edges they stand a while; a shot starts their attack, and they fire at the
// officers (standing) before they run.
TEST_F(PrisonRoofRoomMarketLevelsTest, TheMafiaAttackingThePoliceFallToTheFourthRifle) {
    Play(27, 4);
    for (const char* gangster :
         {"MafiaNorthWest", "MafiaNorth", "MafiaNorthEast", "MafiaWest", "MafiaEast"}) {
        EXPECT_TRUE(player_.ShootAt(Torso(27, gangster))) << gangster;
        player_.Step(0.5);
    }
    ExpectWon(5);
}

TEST_F(PrisonRoofRoomMarketLevelsTest, AnOfficerInTheCrossfireIsNoTarget) {
    Play(27, 4);
    EXPECT_TRUE(player_.ShootAt(Torso(27, "OfficerPost")));
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kPolice);
}

TEST_F(PrisonRoofRoomMarketLevelsTest, AShopperAtTheNightMarketIsInnocent) {
    Play(27, 4);
    EXPECT_TRUE(player_.ShootAhead(Torso(27, "ShopperRight")));
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kInnocent);
}

}  // namespace
}  // namespace e2e
