/*
 * Checks that the peak memory use is taken from the VmHWM line of a Linux status text and turned
 * from kB into MiB, with no value when the line is missing or malformed, and that the running
 * process yields a figure and a report ending.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "app/PeakResident.h"

namespace {

TEST(PeakResidentTest, ReadsTheHighWaterMarkOfAStatusFile) {
    const struct {
        const char* name;
        std::string_view status;
        std::optional<double> mebibytes;
    } cases[] = {
        {"AmongTheOtherLines", "Name:\tsniper\nVmPeak:\t 900000 kB\nVmHWM:\t  155380 kB\nVmRSS:\t 1024 kB\n",
         155380 / 1024.0},
        {"LastLineWithoutNewline", "VmRSS:\t 1 kB\nVmHWM:\t2048 kB", 2.0},
        {"NoSuchLine", "Name:\tsniper\nVmRSS:\t 1024 kB\n", std::nullopt},
        {"NotANumber", "VmHWM:\t lots kB\n", std::nullopt},
        {"AnotherUnit", "VmHWM:\t 12 MB\n", std::nullopt},
        {"Empty", "", std::nullopt},
    };
    // For the first case 155380 kB / 1024 is about 151.74 MiB. An empty optional equals only
    // another empty one, so a wrongly returned 0 would fail.
    for (const auto& c : cases) {
        EXPECT_EQ(app::PeakResident::FromStatus(c.status), c.mebibytes) << c.name;
    }
}

TEST(PeakResidentTest, ThisProcessHasOneAndTheReportSaysIt) {
    const std::optional<double> peak = app::PeakResident::OfThisProcess();
    // Fatal, because reading an empty optional below would be undefined.
    ASSERT_TRUE(peak.has_value());
    EXPECT_GT(*peak, 0.0);
    const std::string suffix = app::PeakResident::ReportSuffix();
    EXPECT_TRUE(suffix.starts_with(", peak resident ") && suffix.ends_with(" MiB")) << suffix;
}

}  // namespace
