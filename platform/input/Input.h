// Game code's reading of the named logical buttons and axes of the running InputSystem.
#pragma once

#include <string_view>

namespace platform {

// Every read gives the state latched at the start of this frame (InputSystem.h). Without a running
// InputSystem (tools, tests of other modules) every button reads as not pressed and every axis as 0.
class Input {
public:
    static bool GetButton(std::string_view name);      // held
    static bool GetButtonDown(std::string_view name);  // went down since the previous frame
    static bool GetButtonUp(std::string_view name);    // went up since the previous frame
    static float GetAxis(std::string_view name);       // smoothed
    static float GetAxisRaw(std::string_view name);    // unsmoothed: this frame's sources as they are
};

}  // namespace platform
