// The last chapter's levels 28 to 30 played through as a player does, headless through the automation
// interface: each is won with its recommended rifle and its own ways of failing show their hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/FailHints.h"
#include "tests/e2e/LevelPlayer.h"

namespace e2e {
namespace {

using nlohmann::json;

constexpr int kLastChapterOpen = 29;  // levels unlocked: every level of the last chapter can be chosen
constexpr int kEnemyKind = 2;         // CharacterBehaviour type of the people a level is won by killing

std::string Torso(const std::string& level, const std::string& person) {
    return "Levels/" + level + "/" + person + "/Model/Torso";
}

// Whether the person at `path` has no hit points left, scripted or armed.
bool IsDown(LevelPlayer& player, const std::string& path) {
    const json components = player.Game().Ok({{"cmd", "get"}, {"path", path}})["components"];
    const bool armed = std::find(components.begin(), components.end(), "CharacterDamage") != components.end();
    const json left = player.Game().Ok({{"cmd", "get"},
                                        {"path", path},
                                        {"component", armed ? "CharacterDamage" : "TarnCharacterDamage"},
                                        {"field", "hitPoints"}})["value"];
    return left.get<double>() <= 0.0;
}

// A killing shot may fly in slow motion, the scope's controls hidden meanwhile: the next shot waits for it.
void AfterTheShot(LevelPlayer& player) {
    constexpr double kSlowMotionAtMost = 10.0;
    player.Step(0.5);
    player.ShowsWithin("Canvas/Hud/ZoomSlider", kSlowMotionAtMost);
}

// As a player does at this range: a shot that went wide is followed by another, a few at the most.
bool ShootDown(LevelPlayer& player, const std::string& level, const std::string& person) {
    constexpr int kShotsAtMost = 3;
    for (int shot = 0; shot < kShotsAtMost; ++shot) {
        if (!player.ShootAhead(Torso(level, person))) {
            return false;
        }
        AfterTheShot(player);
        if (IsDown(player, "Levels/" + level + "/" + person)) {
            return true;
        }
    }
    return false;
}

// Into level `level` with the rifle the last chapter recommends.
void Play(LevelPlayer& player, int level) {
    player.Boot(kLastChapterOpen, LevelPlayer::kSteadiestRifle);
    player.Play(level);
}

struct RoofFight {
    int level;
    std::vector<const char*> enemies;  // in the order a player takes them: the most dangerous first
    int coins;                         // the level's reward
};

void PrintTo(const RoofFight& fight, std::ostream* out) {
    *out << "level " << fight.level;
}

class ChapterSixRoofFightTest : public testing::TestWithParam<RoofFight> {};

TEST_P(ChapterSixRoofFightTest, EveryEnemyFallsToTheRecommendedRifle) {
    const RoofFight& fight = GetParam();
    const std::string level = "Level" + std::to_string(fight.level);
    LevelPlayer player;
    Play(player, fight.level);
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/HealthBar")) << "they shoot back";
    for (const char* enemy : fight.enemies) {
        ASSERT_TRUE(ShootDown(player, level, enemy)) << enemy;
    }
    EXPECT_TRUE(player.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail));
    EXPECT_EQ(player.Pref("Kills"), static_cast<int>(fight.enemies.size()));
    EXPECT_EQ(player.Pref("Coins"), fight.coins);
}

INSTANTIATE_TEST_SUITE_P(
    EachLevel, ChapterSixRoofFightTest,
    testing::Values(
        RoofFight{28, {"Sniper", "GunmanWestA", "GunmanWestB", "GunmanEastA", "GunmanEastB"}, 370},
        RoofFight{30, {"NearA", "NearB", "MiddleA", "MiddleB", "FarA", "FarB"}, 390}),
    [](const testing::TestParamInfo<RoofFight>& fight) {
        return "Level" + std::to_string(fight.param.level);
    });

// The laser's sweep narrows for half a minute: time enough to find him in the scope, and then it kills.
TEST(ChapterSixLevelsTest, TheSnipersLaserClosesOnAPlayerWhoWaits) {
    LevelPlayer player;
    Play(player, 28);
    player.Step(25.0);
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail)) << "time to act";
    EXPECT_EQ(player.FailHintWithin(60.0), hint::kSniper);
}

TEST(ChapterSixLevelsTest, WithTheSniperDownHisGunmenKillAPlayerWhoStopsShooting) {
    LevelPlayer player;
    Play(player, 28);
    ASSERT_TRUE(ShootDown(player, "Level28", "Sniper"));
    player.Step(30.0);
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail)) << "tens of seconds to act";
    EXPECT_EQ(player.FailHintWithin(150.0), hint::kPlayerDeath);
    EXPECT_TRUE(player.IsShowing("Canvas/Hud/CrackedGlass"));
}

// The break-out's people as a player picks them: the prisoners out in the yard from the start first, then
// those from the cell block in the order they came out, so the one nearest the gate goes first.
class BreakOut {
public:
    explicit BreakOut(LevelPlayer& player) : player_(player) {}

    std::optional<std::string> NextPrisoner() {
        std::vector<std::pair<int, std::string>> living;
        const json found = player_.Game().Ok({{"cmd", "find"}, {"component", "CharacterBehaviour"}});
        for (const json& path : found["paths"]) {
            const std::string name = path.get<std::string>().substr(kRoot.size());
            if (!path.get<std::string>().starts_with(kRoot) || name.find('/') != std::string::npos) {
                continue;
            }
            if (Field(path, "CharacterBehaviour", "type") == kEnemyKind &&
                Field(path, "TarnCharacterDamage", "hitPoints") > 0 && player_.IsShowing(path)) {
                living.emplace_back(OrderOf(name), name);
            }
        }
        if (living.empty()) {
            return std::nullopt;
        }
        return std::min_element(living.begin(), living.end())->second;
    }

private:
    static constexpr std::string_view kRoot = "Levels/Level29/";

    double Field(const json& path, const char* component, const char* field) {
        return player_.Game().Ok(
            {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }

    // The yard's own prisoners come before the first from the cell block, whose names end in their number.
    static int OrderOf(const std::string& name) {
        const auto digits = std::find_if(name.begin(), name.end(), [](char c) { return std::isdigit(c); });
        return digits == name.end() ? 0 : std::stoi(std::string(digits, name.end()));
    }

    LevelPlayer& player_;
};

TEST(ChapterSixLevelsTest, FifteenPrisonersOfTheBreakOutFallBeforeOneGetsAway) {
    LevelPlayer player;
    Play(player, 29);
    BreakOut breakOut(player);
    constexpr int kToKill = 15;
    constexpr int kShotsAtMost = 40;
    int kills = 0;
    int shots = 0;
    while (kills < kToKill && shots < kShotsAtMost && !player.IsShowing(LevelPlayer::kFail)) {
        const std::optional<std::string> prisoner = breakOut.NextPrisoner();
        if (!prisoner) {
            player.Step(0.5);
            continue;
        }
        player.ShootAhead(Torso("Level29", *prisoner));
        ++shots;
        AfterTheShot(player);
        kills += IsDown(player, "Levels/Level29/" + *prisoner) ? 1 : 0;
    }
    EXPECT_TRUE(player.ShowsWithin(LevelPlayer::kComplete, 40.0)) << player.Game().LogTail();
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail))
        << player.Label("Canvas/Dialogs/LevelFail/Window/Hint");
    EXPECT_EQ(player.Pref("Kills"), 15);
    EXPECT_EQ(player.Pref("Coins"), 380);
    RecordProperty("shots", shots);
}

TEST(ChapterSixLevelsTest, TheBreakOutGetsThroughTheGateWhileThePlayerWaits) {
    LevelPlayer player;
    Play(player, 29);
    player.Step(6.5);
    EXPECT_TRUE(player.IsShowing("Levels/Level29/YardRunnerGate-1")) << "the first is out of the cell block";
    player.Step(12.0);
    EXPECT_TRUE(player.IsShowing("Levels/Level29/YardRunnerEast-3"));
    EXPECT_EQ(player.FailHintWithin(60.0), hint::kEscaped);
}

TEST(ChapterSixLevelsTest, TheGuardAtThePrisonGateIsNoTarget) {
    LevelPlayer player;
    Play(player, 29);
    ASSERT_TRUE(player.ShootAt(Torso("Level29", "GuardGate")));
    EXPECT_EQ(player.FailHintWithin(10.0), hint::kPolice);
}

// They walk up to the fronts of their roofs and then stand there firing.
TEST(ChapterSixLevelsTest, TheRoofGunmenCloseInAndKillAPlayerWhoWaits) {
    LevelPlayer player;
    Play(player, 30);
    const auto seen = [&player] {
        return player.Game().Ok({{"cmd", "project"}, {"path", Torso("Level30", "FarA")}})["point"];
    };
    const json before = seen();
    player.Step(12.0);
    EXPECT_NE(seen(), before) << "he came to the front of his roof";
    EXPECT_TRUE(player.StillWithin(Torso("Level30", "FarA"), 5.0)) << "and stays there";
    player.Step(15.0);
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail)) << "tens of seconds to act";
    EXPECT_EQ(player.FailHintWithin(150.0), hint::kPlayerDeath);
}

}  // namespace
}  // namespace e2e
