#include <gtest/gtest.h>

#include "tests/support/WindowedGameEnvironment.h"

namespace {

// The leak check goes off beside whatever sanitizer options the environment had; nothing else changes.
TEST(WindowedGameEnvironmentTest, TurnsTheLeakCheckOffAndKeepsTheOtherOptions) {
    const struct {
        std::vector<std::string> given;
        std::vector<std::string> expected;
    } cases[] = {
        {{"PATH=/bin"}, {"PATH=/bin", "ASAN_OPTIONS=detect_leaks=0"}},
        {{"ASAN_OPTIONS=", "PATH=/bin"}, {"ASAN_OPTIONS=detect_leaks=0", "PATH=/bin"}},
        {{"ASAN_OPTIONS=abort_on_error=1"}, {"ASAN_OPTIONS=abort_on_error=1:detect_leaks=0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WithoutLeakCheck(c.given), c.expected) << c.given.front();
    }
}

}  // namespace
