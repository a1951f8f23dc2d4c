// The level tables (objective, kills required, rewards, recommended rifle) and the weapon records.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "data/WeaponModel.h"

namespace SingleSceneTemplate {

// Five parallel tables indexed by the 0-based level number (SessionManager's currentLevelNumber).
class EconomyManager {
public:
    static constexpr std::size_t kLevelCount = 30;

    static const std::array<std::string_view, kLevelCount>
        _objectiveTxts;  // shown before and during the level
    static const std::array<int, kLevelCount>
        _killCountArr;                                    // kills that complete it; added to the kill total
    static const std::array<int, kLevelCount> _xpArr;     // XP paid on completion: 10 x (level + 1)
    static const std::array<int, kLevelCount> _coinsArr;  // coins paid on completion: 100 + 10 x level
    // Recommended rifle as a 1-based weapon number (store index + 1).
    static const std::array<int, kLevelCount> _recommendedWeaponArr;

    // The rifles' upgrade records by store index. Declared for upgrades; nothing fills it yet, so nothing may
    // index it without checking its size.
    static std::vector<WeaponModel::Weapon> _weaponsEconomyModels;
};

}  // namespace SingleSceneTemplate
