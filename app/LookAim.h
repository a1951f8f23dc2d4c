// Aiming as a player does: drags on the look area until a point of the world shows at the crosshair. The
// player bot and the end-to-end tests share it; each brings its own way of dragging and of letting time pass.
#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

using PicturePoint =
    std::array<double, 2>;  // pixels of the game's picture (or an offset in it), x right, y up

struct LookAim {
    // One command of the automation interface and its answer (`project` is the one asked).
    std::function<nlohmann::json(const nlohmann::json& command)> ask{};
    // One drag on the look area from `from` to `to`, as real or automated input.
    std::function<void(PicturePoint from, PicturePoint to)> drag{};
    // Lets the look ease toward its new angle after a drag.
    std::function<void()> settle{};
    double tolerance = 2.0;  // pixels from the aim point that count as on target
    PicturePoint lead{};     // the target is aimed this far ahead of where it shows
    // A target on the move: its own pace in the picture (pixels a second while the view holds still), and the
    // game time one drag and its settling take, so that each drag aims where the target will be.
    PicturePoint pace{};
    double secondsPerDrag = 0.0;
    // Learns only rates the lens can give (against the finger, slowed a few times at most): for a target on
    // the move, whose own motion would otherwise pass for the look's.
    bool plausibleRatesOnly = false;
    int attempts = 40;

    // Where `path` shows, from the picture's centre.
    PicturePoint OffCentre(const std::string& path) const;
    // Drags until `path` (shifted by `lead`) shows within `tolerance` of the picture's centre. The look's
    // rate against the lens is learnt from each drag, so it follows the zoom. Answers whether it got there.
    bool At(const std::string& path) const;
};

}  // namespace app
