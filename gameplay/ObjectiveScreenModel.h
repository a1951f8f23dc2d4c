// The objective record of one level set-up: what the objective screen shows before play.
#pragma once

#include <cstdint>
#include <string>

// Made by the gameplay manager from the level tables for every level set-up and handed to the objective
// screen, which reads it each time it becomes visible.
struct ObjectiveScreenModel {
    std::string objectiveTxt;   // the level's objective
    std::int32_t rewardXP = 0;  // XP paid on completion
    std::int32_t coins = 0;     // coins paid on completion
};
