#include "platform/render/gl/QualityTier.h"

#include <array>

#include "platform/math/Math.h"
#include "platform/render/QualitySettings.h"

namespace platform {
namespace {

// Every level changes at least one column, and no column gets cheaper as the level rises.
constexpr std::array<QualityTier, QualitySettings::kHighest + 1> kTiers{{
    {0.5f, 0, 0.25f},
    {0.65f, 0, 0.5f},
    {0.8f, 0, 0.75f},
    {1.0f, 0, 1.0f},
    {1.0f, 2, 1.0f},
    {1.0f, 4, 1.0f},
}};

}  // namespace

QualityTier QualityTier::For(int level) {
    return kTiers[static_cast<std::size_t>(
        math::Clamp(level, QualitySettings::kLowest, QualitySettings::kHighest))];
}

}  // namespace platform
