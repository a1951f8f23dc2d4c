// Levels 24 to 27 played as a player plays them, headless through the automation interface: the night
// break-out, the gang on the far roof, the guarded hostage room and the mafia at the night market are each
// won with the recommended rifle, and each of their own fail hints is reached by a shot or by waiting.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/FailHints.h"
#include "tests/e2e/LevelPlayer.h"

namespace e2e {
namespace {

constexpr int kChaptersFiveAndSixOpen = 26;  // levels unlocked: 24 to 27 can all be chosen
constexpr double kLevelEnd = 40.0;           // game seconds a slow last bullet may take to end the level
constexpr double kBreakOutCap = 120.0;       // a competent player has the ten prisoners well before this
constexpr double kStandStillWait = 8.0;      // a prisoner is watched this long for a stop before he is led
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

// Gathered at the square's edges the mafia stand a while; a shot starts their attack, and they fire at the
// officers (standing) before they run. The room's hostage runs free when her taker falls.
struct Won {
    const char* name;
    int level;
    int rifle;  // the recommended one
    std::vector<const char*> targets;
    const char* survivor;  // someone who must live through it, or nullptr
};

void PrintTo(const Won& won, std::ostream* out) {
    *out << won.name << " on level " << won.level;
}

class PrisonRoofRoomMarketWonTest : public PrisonRoofRoomMarketLevelsTest,
                                    public testing::WithParamInterface<Won> {};

TEST_P(PrisonRoofRoomMarketWonTest, EveryTargetFallsToTheRecommendedRifle) {
    const Won& won = GetParam();
    Play(won.level, won.rifle);
    EXPECT_TRUE(player_.IsShowing("Canvas/Hud/HealthBar") == (won.level != 27)) << "who shoots back";
    for (const char* target : won.targets) {
        EXPECT_TRUE(player_.ShootAt(Torso(won.level, target))) << target;
        player_.Step(1.0);
    }
    ExpectWon(static_cast<int>(won.targets.size()));
    if (won.survivor != nullptr) {
        EXPECT_FALSE(Standing(won.level, won.survivor).empty()) << won.survivor;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachLevel, PrisonRoofRoomMarketWonTest,
    testing::Values(Won{"TheGangOnTheFarRoof",
                        25,
                        3,
                        {"GunmanStairs", "GunmanTank", "GunmanLedge", "GunmanVent", "GunmanCorner"},
                        nullptr},
                    Won{"TheHostageTakerAndHisThreeGuards",
                        26,
                        4,
                        {"Taker", "GuardLeft", "GuardRight", "GuardBack"},
                        "Hostage"},
                    Won{"TheMafiaAttackingThePolice",
                        27,
                        4,
                        {"MafiaNorthWest", "MafiaNorth", "MafiaNorthEast", "MafiaWest", "MafiaEast"},
                        nullptr}),
    [](const testing::TestParamInfo<Won>& won) { return std::string(won.param.name); });

struct Forbidden {
    const char* name;
    int level;
    int rifle;
    const char* target;  // under the level's root
    const char* hint;
};

void PrintTo(const Forbidden& shot, std::ostream* out) {
    *out << shot.name << " on level " << shot.level;
}

class PrisonRoofRoomMarketForbiddenTest : public PrisonRoofRoomMarketLevelsTest,
                                          public testing::WithParamInterface<Forbidden> {};

// One shot is enough to lose: the dialog names what was wrong with it.
TEST_P(PrisonRoofRoomMarketForbiddenTest, OneShotFailsTheLevelWithItsHint) {
    const Forbidden& shot = GetParam();
    Play(shot.level, shot.rifle);
    EXPECT_TRUE(player_.ShootAhead(Root(shot.level) + "/" + shot.target));
    EXPECT_EQ(player_.FailHintWithin(10.0), shot.hint);
}

INSTANTIATE_TEST_SUITE_P(
    EachWrongShot, PrisonRoofRoomMarketForbiddenTest,
    testing::Values(Forbidden{"TheGateGuard", 24, 3, "GuardGate/Model/Torso", hint::kPolice},
                    Forbidden{"TheRoomsLintel", 26, 4, "Lintel", hint::kWastedBullet},
                    Forbidden{"TheHostage", 26, 4, "Hostage/Model/Torso", hint::kInnocent},
                    Forbidden{"AnOfficerInTheCrossfire", 27, 4, "OfficerPost/Model/Torso", hint::kPolice},
                    Forbidden{"AShopper", 27, 4, "ShopperRight/Model/Torso", hint::kInnocent}),
    [](const testing::TestParamInfo<Forbidden>& shot) { return std::string(shot.param.name); });

struct Gunmen {
    int level;
    int rifle;
};

void PrintTo(const Gunmen& gunmen, std::ostream* out) {
    *out << "level " << gunmen.level;
}

class PrisonRoofRoomMarketGunmenTest : public PrisonRoofRoomMarketLevelsTest,
                                       public testing::WithParamInterface<Gunmen> {};

// The gang on the roof has spotted the player from the start, the room's guards soon after.
TEST_P(PrisonRoofRoomMarketGunmenTest, GiveAPlayerWhoWaitsTensOfSecondsThenKillHim) {
    Play(GetParam().level, GetParam().rifle);
    player_.Step(kTimeToAct);
    EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail)) << "time to act";
    EXPECT_EQ(player_.FailHintWithin(kDeathWithin), hint::kPlayerDeath);
}

INSTANTIATE_TEST_SUITE_P(EachLevel, PrisonRoofRoomMarketGunmenTest,
                         testing::Values(Gunmen{25, 3}, Gunmen{26, 4}),
                         [](const testing::TestParamInfo<Gunmen>& gunmen) {
                             return "Level" + std::to_string(gunmen.param.level);
                         });

}  // namespace
}  // namespace e2e
