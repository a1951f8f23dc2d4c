// Aiming as a player does: drags on the look area until a target shows at the centre of the picture.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "tests/e2e/AutomationClient.h"

namespace e2e {

using PicturePoint = std::array<double, 2>;  // pixels of the game's picture, from its bottom-left

struct LookAim {
    // One drag on the look area from `from` to `to`, as real or automated input.
    std::function<void(PicturePoint from, PicturePoint to)> drag;
    // Lets the look ease toward its new angle after a drag.
    std::function<void()> settle;
    double tolerance = 2.0;  // pixels from the aim point that count as on target
    PicturePoint lead{};     // the target is aimed this far ahead of where it shows
    int attempts = 40;

    // Drags until `path` (shifted by `lead`) shows within `tolerance` of the picture's centre. The look's
    // rate against the lens is learnt from each drag, so it follows the zoom. Answers whether it got there.
    bool At(AutomationClient& game, const std::string& path) const;
};

}  // namespace e2e
