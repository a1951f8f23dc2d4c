// Levels 16 to 19 played through as a player does, headless through the automation interface, each from
// its vantage 150 to 300 m off: won with its recommended rifle, and each of its own ways of failing reached
// by a shot or by waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/e2e/FailHints.h"
#include "tests/e2e/LevelPlayer.h"

namespace e2e {
namespace {

constexpr int kChapterFourOpen = 18;     // levels unlocked: levels 16 to 19 can be chosen
constexpr int kRifleOfLevels16To18 = 2;  // the recommended rifles
constexpr int kRifleOfLevel19 = 3;
constexpr double kLastBulletLands = 40.0;  // game seconds the slow last bullet may take to end the level
constexpr double kStopWait = 30.0;         // for a runner to break away, or to stop and look round
constexpr double kOneLook = 0.2;           // seconds: one look tells whether a runner moves
constexpr double kRunning = 3.0;       // pixels he moves against the ground in one look, zoomed: on the move
constexpr double kStopped = 1.0;       // and at most this: standing
constexpr double kZoomEases = 1.0;     // seconds the scope takes to reach its strongest zoom
constexpr int kShotsAtAStop = 3;       // a runner stands long enough for this many
constexpr double kBulletFlight = 0.5;  // seconds from a shot to the target's fall

std::string Character(int level, const std::string& name) {
    return "Levels/Level" + std::to_string(level) + "/" + name;
}

std::string Torso(int level, const std::string& name) {
    return Character(level, name) + "/Model/Torso";
}

// At 200 m the rifle's kick lifts the shot by about a head's height before it leaves: a player holds under
// the head, on the top of the bomber's vest, to put the shot into it.
std::string UnderTheHead(const std::string& name) {
    return Torso(16, name) + "/Collar";
}

class ChapterFourLevelsTest : public testing::Test {
protected:
    void Play(int level, int rifle = kRifleOfLevels16To18) {
        player_.Boot(kChapterFourOpen, rifle);
        player_.Play(level);
    }
    // A runner at this distance shows his pace only through the scope, where the breathing sway moves the
    // whole picture: the player judges him against the ground under him. He zooms, sees him run (one waiting
    // to break away is no target yet), waits for him to stop and look round, and shoots then, again if the
    // rifle's spread carried the shot past him while he still stands there.
    void ShootAtHisStop(const std::string& path, const std::string& ground) {
        player_.ZoomAllTheWay();
        player_.Step(kZoomEases);
        ASSERT_TRUE(DriftsWithin(path, ground, kStopWait, [](double drift) { return drift > kRunning; }))
            << path;
        ASSERT_TRUE(DriftsWithin(path, ground, kStopWait, [](double drift) { return drift < kStopped; }))
            << path;
        for (int shot = 0; shot < kShotsAtAStop && Standing(path); ++shot) {
            ASSERT_TRUE(player_.ShootAt(path));
            player_.Step(kBulletFlight);
        }
    }
    // Until he falls, as the level's roll of the living says, or the slow last bullet takes over the view.
    bool Standing(const std::string& path) {
        if (!player_.IsShowing("Canvas/Hud")) {
            return false;
        }
        const std::string root = path.substr(0, path.find('/', path.find('/') + 1));
        const std::string character = path.substr(0, path.find("/Model"));
        const nlohmann::json roll = player_.Game().Ok(
            {{"cmd", "get"}, {"path", root}, {"component", "LevelScript"}})["fields"]["_characters"];
        return std::find(roll.begin(), roll.end(), character) != roll.end();
    }
    // Looks at `path` against `ground` again and again until its drift over one look satisfies `until`.
    template <typename Until>
    bool DriftsWithin(const std::string& path, const std::string& ground, double seconds, Until until) {
        for (double waited = 0.0; waited < seconds; waited += kOneLook) {
            const PicturePoint before = Apart(path, ground);
            player_.Step(kOneLook);
            const PicturePoint after = Apart(path, ground);
            if (until(std::hypot(after[0] - before[0], after[1] - before[1]))) {
                return true;
            }
        }
        return false;
    }
    PicturePoint Apart(const std::string& path, const std::string& ground) {
        const PicturePoint one = Seen(path);
        const PicturePoint other = Seen(ground);
        return {one[0] - other[0], one[1] - other[1]};
    }
    PicturePoint Seen(const std::string& path) {
        const nlohmann::json seen = player_.Game().Ok({{"cmd", "project"}, {"path", path}});
        return {seen["point"][0].get<double>(), seen["point"][1].get<double>()};
    }
    void ExpectWon(int kills) {
        EXPECT_TRUE(player_.ShowsWithin(LevelPlayer::kComplete, kLastBulletLands))
            << player_.Game().LogTail();
        EXPECT_FALSE(player_.IsShowing(LevelPlayer::kFail))
            << player_.Label("Canvas/Dialogs/LevelFail/Window/Hint");
        EXPECT_EQ(player_.Pref("Kills"), kills);
    }

    LevelPlayer player_;
};

TEST_F(ChapterFourLevelsTest, BothBombersFallToHeadShotsWhereTheyStopInTheCrowd) {
    Play(16);
    for (const char* bomber : {"BomberA", "BomberB"}) {
        ShootAtHisStop(UnderTheHead(bomber), Character(16, "Stall0"));
    }
    ExpectWon(2);
    EXPECT_EQ(player_.Pref("Coins"), 250);
}

TEST_F(ChapterFourLevelsTest, ABodyShotSetsOffTheBombersVestAndFailsForWantOfAHeadShot) {
    Play(16);
    EXPECT_TRUE(player_.IsShowing(Torso(16, "BomberA") + "/Vest")) << "a bomber shows what he carries";
    ShootAtHisStop(Torso(16, "BomberA"), Character(16, "Stall0"));
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kHeadShot);
    EXPECT_TRUE(player_.IsShowing("VestBlast")) << "the vest went off";
}

TEST_F(ChapterFourLevelsTest, TheStallKeeperInTheMarketIsInnocent) {
    Play(16);
    ASSERT_TRUE(player_.ShootAt(Torso(16, "Vendor")));
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kInnocent);
}

TEST_F(ChapterFourLevelsTest, ABomberReachesTheMarketCentreWhileThePlayerWaits) {
    Play(16);
    EXPECT_FALSE(player_.ShowsWithin(LevelPlayer::kFail, 30.0)) << "time to act";
    EXPECT_EQ(player_.FailHintWithin(30.0), hint::kEscaped);
}

TEST_F(ChapterFourLevelsTest, AllFiveInmatesFromTheCrashedVanFallAsEachStopsToLookBack) {
    Play(17);
    for (const char* inmate : {"InmateA", "InmateB", "InmateC", "InmateD", "InmateE"}) {
        ShootAtHisStop(Torso(17, inmate), Character(17, "PoliceCar"));
    }
    ExpectWon(5);
}

TEST_F(ChapterFourLevelsTest, TheOfficerAtTheVanIsNoTarget) {
    Play(17);
    ASSERT_TRUE(player_.ShootAt(Torso(17, "OfficerVan")));
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kPolice);
}

TEST_F(ChapterFourLevelsTest, AnOnlookerOnThePavementIsInnocent) {
    Play(17);
    ASSERT_TRUE(player_.ShootAt(Torso(17, "Onlooker")));
    EXPECT_EQ(player_.FailHintWithin(10.0), hint::kInnocent);
}

TEST_F(ChapterFourLevelsTest, AnInmateGetsIntoASideStreetWhileThePlayerWaits) {
    Play(17);
    EXPECT_FALSE(player_.ShowsWithin(LevelPlayer::kFail, 40.0)) << "time to act";
    EXPECT_EQ(player_.FailHintWithin(40.0), hint::kEscaped);
}

TEST_F(ChapterFourLevelsTest, TheThreeThugsFallOneAtTheContainerAndTwoAsTheyLookBackOnTheirWayOut) {
    Play(18);
    // the first shot scatters the other two; each looks back once, the nearer way out first
    for (const char* thug : {"ThugA", "ThugC", "ThugB"}) {
        ShootAtHisStop(Torso(18, thug), Character(18, "MeetingContainer"));
    }
    ExpectWon(3);
}

TEST_F(ChapterFourLevelsTest, TheThugsMeetSplitUpAndOneGetsAwayFromAPlayerWhoWaits) {
    Play(18);
    player_.Step(20.0);
    for (const char* thug : {"ThugA", "ThugB", "ThugC"}) {
        player_.ZoomAllTheWay();
        EXPECT_TRUE(player_.StillWithin(Torso(18, thug), 1.0)) << thug << " stands talking by the container";
    }
    EXPECT_FALSE(player_.ShowsWithin(LevelPlayer::kFail, 20.0)) << "time to act";
    EXPECT_EQ(player_.FailHintWithin(60.0), hint::kEscaped);
}

TEST_F(ChapterFourLevelsTest, TheSharpshooterAndBothGunmenFallToTheThirdRifle) {
    Play(19, kRifleOfLevel19);
    EXPECT_TRUE(player_.IsShowing("Canvas/Hud/HealthBar")) << "the gunmen shoot back";
    for (const char* enemy : {"Sharpshooter", "GunmanLeft", "GunmanRight"}) {
        ASSERT_TRUE(player_.ShootAt(Torso(19, enemy)));
        player_.Step(1.0);
    }
    ExpectWon(3);
}

TEST_F(ChapterFourLevelsTest, LeftAloneTheSharpshootersLaserFindsThePlayerBeforeTheGunmenDo) {
    Play(19, kRifleOfLevel19);
    EXPECT_FALSE(player_.ShowsWithin(LevelPlayer::kFail, 15.0)) << "time to find him with the scope";
    EXPECT_EQ(player_.FailHintWithin(60.0), hint::kSniper);
}

TEST_F(ChapterFourLevelsTest, WithTheSharpshooterDownTheGunmenGiveTensOfSecondsThenKill) {
    Play(19, kRifleOfLevel19);
    ASSERT_TRUE(player_.ShootAt(Torso(19, "Sharpshooter")));
    EXPECT_FALSE(player_.ShowsWithin(LevelPlayer::kFail, 30.0)) << "time to act";
    EXPECT_EQ(player_.FailHintWithin(150.0, 5.0), hint::kPlayerDeath);
    EXPECT_TRUE(player_.IsShowing("Canvas/Hud/CrackedGlass"));
}

}  // namespace
}  // namespace e2e
