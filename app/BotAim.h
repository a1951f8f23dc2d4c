// The player bot's aim: drags on the look area until a point of the world shows at the crosshair.
#pragma once

#include <array>
#include <string>

#include "app/BotLink.h"

namespace app {

using ScreenOffset = std::array<double, 2>;  // pixels of the picture, x right and y up

class BotAim {
public:
    explicit BotAim(BotLink& link) : link_(link) {}

    // Where `path` shows, from the picture's centre; none when it is behind the camera.
    ScreenOffset OffCentre(const std::string& path);
    // Drags until `path`, shifted by `lead`, shows within `tolerance` pixels of the centre. The look's rate
    // against the lens is learnt from each drag, so it follows the zoom. False when it never got there.
    bool At(const std::string& path, double tolerance, ScreenOffset lead = {});

private:
    BotLink& link_;
};

}  // namespace app
