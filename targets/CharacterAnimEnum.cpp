/*
 * Turns an animation value into its clip name and lists the values that have one. Both work from
 * the enumeration's numbers alone, so kNames, the loop and the enumeration must stay in the same
 * order and grow together.
 */
#include "targets/CharacterAnimEnum.h"

#include <cstddef>

namespace {

// Indexed by the enumeration's number.
constexpr std::array<std::string_view, 30> kNames = {
    "",
    "unarmed_idle_01",
    "texting_while_standing",
    "Girl_walk_inPlace",
    "Girl_normal_run_inPlace",
    "fast_run_inPlace_Girl",
    "Alert_02",
    "standing_death_forward_01",
    "death_from_back_headshot",
    "walking_inPlace",
    "standard_run_inPlace",
    "Suitcase_idle",
    "Suitcase_walk",
    "Suitcase_Run",
    "Suitcase_death",
    "bag_exchange",
    "bage_exchange_L",
    "Driving",
    "DrivingDeath",
    "ExitCar",
    "Shoot",
    "front_death",
    "right_death",
    "left_death",
    "flying_back_death",
    "falling_back_death",
    "hostage_idle",
    "hostage_action",
    "Punching",
    "gotHit",
};

constexpr std::array<CharacterAnimEnum, 29> AllClips() {
    std::array<CharacterAnimEnum, 29> clips{};
    // Index 0 holds value 1 and index 28 holds value 29, which leaves NONE out.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        clips[i] = static_cast<CharacterAnimEnum>(i + 1);
    }
    return clips;
}

}  // namespace

const std::array<CharacterAnimEnum, 29> kCharacterClips = AllClips();

std::string_view CharacterAnimName(CharacterAnimEnum state) {
    const auto number = static_cast<std::int32_t>(state);
    // Tested while still signed, so a cast value of -1 or 30 gives an empty name instead of
    // reading outside kNames.
    if (number < 0 || number >= static_cast<std::int32_t>(kNames.size())) {
        return {};
    }
    return kNames[static_cast<std::size_t>(number)];
}
