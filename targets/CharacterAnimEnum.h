// The clips a scripted character plays, by the name of the clip each value stands for.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Each value but NONE is also the name of the animation clip it plays, character for character, so a
// character's Animation must hold clips of exactly these names.
enum class CharacterAnimEnum : std::int32_t {
    NONE = 0,
    unarmed_idle_01 = 1,
    texting_while_standing = 2,
    Girl_walk_inPlace = 3,
    Girl_normal_run_inPlace = 4,
    fast_run_inPlace_Girl = 5,
    Alert_02 = 6,
    standing_death_forward_01 = 7,
    death_from_back_headshot = 8,
    walking_inPlace = 9,
    standard_run_inPlace = 10,
    Suitcase_idle = 11,
    Suitcase_walk = 12,
    Suitcase_Run = 13,
    Suitcase_death = 14,
    bag_exchange = 15,
    bage_exchange_L = 16,
    Driving = 17,
    DrivingDeath = 18,
    ExitCar = 19,
    Shoot = 20,
    front_death = 21,
    right_death = 22,
    left_death = 23,
    flying_back_death = 24,
    falling_back_death = 25,
    hostage_idle = 26,
    hostage_action = 27,
    Punching = 28,
    gotHit = 29,
};

// Every value that names a clip (all but NONE), in numeric order.
extern const std::array<CharacterAnimEnum, 29> kCharacterClips;

// The clip name of `state` ("walking_inPlace"); empty for NONE and for a number outside the enumeration.
std::string_view CharacterAnimName(CharacterAnimEnum state);
