#include "platform/render/gl/QualityTier.h"

#include <array>

#include "platform/math/Math.h"
#include "platform/render/QualitySettings.h"

namespace platform {
namespace {

// Every level changes at least one column, and no column gets cheaper as the level rises: level 5 is level 4
// and one pass more, so it costs more than 4 on every driver.
constexpr std::array<QualityTier, QualitySettings::kHighest + 1> kTiers{{
    {0.5f, false, 0.25f, 1},
    {0.6f, false, 0.5f, 2},
    {0.7f, false, 0.75f, 4},
    {0.85f, false, 1.0f, 8},
    {1.0f, false, 1.0f, 8},
    {1.0f, true, 1.0f, 8},
}};

}  // namespace

QualityTier QualityTier::For(int level) {
    return kTiers[static_cast<std::size_t>(
        math::Clamp(level, QualitySettings::kLowest, QualitySettings::kHighest))];
}

}  // namespace platform
