// The kind of person a scripted character is: it picks the walking clip and tells what a death means.
#pragma once

#include <cstdint>

// Numbered as scene files store them.
enum class CharacterTypeEnum : std::int32_t {
    CIVILIANFEMALE = 0,
    CIVILIANMALE = 1,
    ENEMY = 2,
    POLICE = 3,
};
