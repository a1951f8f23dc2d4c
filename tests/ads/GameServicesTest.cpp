// The game-services record keeps only the most recent calls.
#include <gtest/gtest.h>

#include "platform/services/GameServices.h"

namespace platform {
namespace {

// Records one call more than the cap, numbered from 0 up to the cap, so number 0 is dropped and
// the kept calls run from 1 to the cap, until Clear empties the record.
TEST(GameServicesTest, DropsTheOldestCallsPastItsCap) {
    for (std::size_t i = 0; i <= GameServices::kMaxKeptCalls; ++i) {
        GameServices::Record("SubmitScore", {"board", std::to_string(i)});
    }
    const std::vector<GameServiceCall> calls = GameServices::Calls();
    ASSERT_EQ(calls.size(), GameServices::kMaxKeptCalls);
    EXPECT_EQ(calls.front().arguments[1], "1");
    EXPECT_EQ(calls.back().arguments[1], std::to_string(GameServices::kMaxKeptCalls));
    GameServices::Clear();
    EXPECT_TRUE(GameServices::Calls().empty());
}

}  // namespace
}  // namespace platform
