// Which physical keys and device axes feed each named logical button and axis, read from the bindings file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One device axis feeding a logical axis.
struct AxisSource {
    std::string axis;    // a device axis name (PhysicalInputs.h)
    float scale = 1.0f;  // factor on the device value; negative inverts

    bool operator==(const AxisSource&) const = default;
};

// What a logical axis reads and how its smoothed value follows the raw one.
struct AxisBinding {
    std::vector<std::string> negative;  // keys that push toward -1
    std::vector<std::string> positive;  // keys that push toward +1
    std::vector<AxisSource> axes;
    float sensitivity = 0.0f;  // units per second toward a non-zero raw value; 0 follows at once
    float gravity = 0.0f;      // units per second back toward 0 while the raw value is 0; 0 drops at once
    float dead_zone = 0.0f;    // device values nearer 0 than this read 0 (before the scale)
    bool snap = false;         // a raw value of the other sign first drops the smoothed value to 0

    bool operator==(const AxisBinding&) const = default;
};

// The file (content/config/input.json) is an object with two optional sections:
//   "buttons": {"Fire": ["Mouse0", "PadRightShoulder"], ...}
//   "axes": {"Horizontal": {"negative": ["A"], "positive": ["D"], "axes": ["PadLeftX"],
//            "sensitivity": 3, "gravity": 3, "deadZone": 0.2, "snap": true}, ...}
// where an entry of "axes" is a device axis name or {"axis": "MouseX", "scale": 0.1}. Every field of an axis
// is optional. The file's entries replace the built-in ones of the same name; names it leaves out keep the
// built-in binding.
class InputBindings {
public:
    static constexpr const char* kContentFile = "config/input.json";

    std::map<std::string, std::vector<std::string>, std::less<>> buttons;  // logical name → keys
    std::map<std::string, AxisBinding, std::less<>> axes;

    bool operator==(const InputBindings&) const = default;

    // The bindings the build shipped: the content's bindings file as it was when the build was configured.
    static InputBindings BuiltIn();
    // The built-in bindings with `file` read over them. A file that cannot be read or is no JSON object is
    // logged and leaves the built-in bindings; a bad entry is logged and keeps the built-in one of its name.
    // Every message names the file and what is wrong.
    static InputBindings Load(const std::filesystem::path& file);
    // Load of the content's bindings file (ContentPath).
    static InputBindings LoadContent();
    // The JSON text `text` read over `base`; `source` names it in messages.
    static InputBindings Parse(std::string_view text, std::string_view source, InputBindings base);
};

}  // namespace platform
