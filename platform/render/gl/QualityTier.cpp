#include "platform/render/gl/QualityTier.h"

#include <array>

#include "platform/math/Math.h"
#include "platform/render/QualitySettings.h"

namespace platform {
namespace {

// Every level changes at least one column, and no column gets cheaper as the level rises. Level 3 draws fewer
// pixels than level 4 so that it still costs less where the driver has no 2-sample multisampling and level 4
// draws without any.
constexpr std::array<QualityTier, QualitySettings::kHighest + 1> kTiers{{
    {0.5f, 0, 0.25f, 1},
    {0.6f, 0, 0.5f, 2},
    {0.7f, 0, 0.75f, 4},
    {0.85f, 0, 1.0f, 8},
    {1.0f, 2, 1.0f, 8},
    {1.0f, 4, 1.0f, 8},
}};

}  // namespace

QualityTier QualityTier::For(int level) {
    return kTiers[static_cast<std::size_t>(
        math::Clamp(level, QualitySettings::kLowest, QualitySettings::kHighest))];
}

}  // namespace platform
