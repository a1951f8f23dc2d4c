/*
 * Checks that FrameTimes reports nearest-rank percentiles whatever order the frames were added in,
 * 0 while it has none, and the number of frames in its report.
 */
#include "app/FrameTimes.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimesTest, PercentilesTakeTheNearestRank) {
    app::FrameTimes times;
    EXPECT_EQ(times.Percentile(50), 0.0) << "no frames yet";
    for (int ms = 10; ms >= 1; --ms) {  // out of order on purpose
        times.Add(ms / 1000.0);
    }
    // With ten frames, 90 percent is rank 9 and gives 9 ms, while 91 percent is rank 9.1, rounded
    // up to the tenth frame; 0 percent still takes the first.
    const struct {
        double percent;
        double expected;
    } cases[] = {{0, 0.001}, {10, 0.001}, {50, 0.005}, {90, 0.009}, {91, 0.010}, {99, 0.010}, {100, 0.010}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(times.Percentile(c.percent), c.expected) << c.percent;
    }
    EXPECT_NE(times.Report("Menu").find("10 frames"), std::string::npos) << times.Report("Menu");
}

}  // namespace
