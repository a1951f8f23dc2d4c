/*
 * Checks that the quality level starts at the highest, and that a level asked for outside 0 to 5
 * is kept as the nearer end.
 */
#include <gtest/gtest.h>

#include "platform/render/QualitySettings.h"

namespace platform {
namespace {

TEST(QualitySettingsTest, LevelsOutsideTheRangeAreClampedToItsEnds) {
    EXPECT_EQ(QualitySettings::GetLevel(), QualitySettings::kHighest) << "the default";
    const struct {
        int asked;
        int kept;
    } cases[] = {{-3, 0}, {0, 0}, {3, 3}, {5, 5}, {9, 5}};
    for (const auto& c : cases) {
        QualitySettings::SetLevel(c.asked);
        EXPECT_EQ(QualitySettings::GetLevel(), c.kept) << c.asked;
    }
}

}  // namespace
}  // namespace platform
