// The names of the physical keys, buttons and device axes that bindings files and input injection use.
#pragma once

#include <string_view>

namespace platform {

// Keys: "A" to "Z", "0" to "9", "F1" to "F12", "Escape", "Space", "Return", "Tab", "Backspace", "Delete",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow",
// "LeftArrow", "RightArrow"; mouse buttons "Mouse0" (left), "Mouse1" (right), "Mouse2" (middle); pad buttons
// "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart", "PadLeftShoulder", "PadRightShoulder",
// "PadLeftStick", "PadRightStick", "PadDpadUp", "PadDpadDown", "PadDpadLeft", "PadDpadRight".
//
// Axes: "PadLeftX", "PadLeftY", "PadRightX", "PadRightY" (-1..1, right and up positive), "PadLeftTrigger",
// "PadRightTrigger" (0..1), and the relative ones "MouseX", "MouseY" (pixels moved, right and up positive)
// and "MouseWheel" (notches, away from the player positive). A backend whose device counts down as positive
// flips the sign before injecting.
class PhysicalInputs {
public:
    static bool IsKey(std::string_view name);
    static bool IsAxis(std::string_view name);
    // Relative axes report movement: what is injected during a frame adds up, and reads as that frame's
    // amount. The others hold the last value injected.
    static bool IsRelativeAxis(std::string_view name);
};

}  // namespace platform
