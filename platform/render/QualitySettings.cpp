/*
 * Holds one level, the highest at start, and clamps each write so that readers need no range
 * check.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace platform {
namespace {

int g_level = QualitySettings::kHighest;

}  // namespace

int QualitySettings::GetLevel() {
    return g_level;
}

void QualitySettings::SetLevel(int level) {
    g_level = std::clamp(level, kLowest, kHighest);
}

}  // namespace platform
