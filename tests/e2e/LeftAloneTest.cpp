// Every level left alone for five minutes of game time, nobody at the rifle: it ends in the failure its
// design gives a passive player, with that failure's hint, or, where nothing threatens, it is still playing
// with no dialog over it. Never a stuck state, and never a win.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/FailHints.h"
#include "tests/e2e/LevelPlayer.h"

namespace e2e {
namespace {

constexpr int kEveryLevelOpen = 29;  // levels unlocked: all thirty can be chosen
constexpr double kFiveMinutes = 300.0;
constexpr double kStride = 30.0;  // game seconds per step: large, the level's own clock does the rest

struct LeftAlone {
    int level;
    const char* hint;  // the fail dialog's hint; none where the level waits for the player
};

void PrintTo(const LeftAlone& alone, std::ostream* out) {
    *out << "level " << alone.level;
}

class LeftAloneTest : public testing::TestWithParam<LeftAlone> {};

TEST_P(LeftAloneTest, EndsAsItsDesignSays) {
    const LeftAlone& alone = GetParam();
    LevelPlayer player;
    player.Boot(kEveryLevelOpen, LevelPlayer::kSteadiestRifle);  // no level asks for a better one
    player.EnterLevel(alone.level);
    player.Start();
    if (alone.hint == nullptr) {
        player.Step(kFiveMinutes);
        EXPECT_FALSE(player.IsShowing(LevelPlayer::kFail))
            << player.Label(std::string(LevelPlayer::kFail) + "/Window/Hint");
        EXPECT_FALSE(player.IsShowing(LevelPlayer::kComplete));
        EXPECT_TRUE(player.IsShowing("Canvas/Hud/Fire")) << "still playing";
        return;
    }
    EXPECT_EQ(player.FailHintWithin(kFiveMinutes, kStride), alone.hint);
    EXPECT_FALSE(player.IsShowing(LevelPlayer::kComplete));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LeftAloneTest,
                         testing::Values(LeftAlone{1, hint::kEscaped}, LeftAlone{2, hint::kEscaped},
                                         LeftAlone{3, hint::kEscaped}, LeftAlone{4, hint::kEscaped},
                                         LeftAlone{5, hint::kEscaped}, LeftAlone{6, nullptr},
                                         LeftAlone{7, hint::kEscaped}, LeftAlone{8, hint::kEscaped},
                                         LeftAlone{9, hint::kSniper}, LeftAlone{10, hint::kEscaped},
                                         LeftAlone{11, hint::kEscaped}, LeftAlone{12, hint::kEscaped},
                                         LeftAlone{13, hint::kEscaped}, LeftAlone{14, hint::kEscaped},
                                         LeftAlone{15, hint::kPlayerDeath}, LeftAlone{16, hint::kEscaped},
                                         LeftAlone{17, hint::kEscaped}, LeftAlone{18, hint::kEscaped},
                                         LeftAlone{19, hint::kSniper}, LeftAlone{20, hint::kEscaped},
                                         LeftAlone{21, hint::kPlayerDeath}, LeftAlone{22, hint::kEscaped},
                                         LeftAlone{23, hint::kSniper}, LeftAlone{24, hint::kEscaped},
                                         LeftAlone{25, hint::kPlayerDeath}, LeftAlone{26, hint::kPlayerDeath},
                                         LeftAlone{27, hint::kEscaped}, LeftAlone{28, hint::kSniper},
                                         LeftAlone{29, hint::kEscaped}, LeftAlone{30, hint::kPlayerDeath}),
                         [](const testing::TestParamInfo<LeftAlone>& level) {
                             return "Level" + std::to_string(level.param.level);
                         });

}  // namespace
}  // namespace e2e
