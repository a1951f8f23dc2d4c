/*
 * Answers whether a name is a known key or device axis by exact, case-sensitive lookup in fixed
 * sets. Each set is built on first use and then kept. Absolute and relative axes have separate
 * sets, which lets InputSystem choose between overwriting a value and adding to it.
 */
#include "platform/input/PhysicalInputs.h"

#include <set>
#include <string>

namespace platform {
namespace {

using NameSet = std::set<std::string, std::less<>>;

// Lists the irregular names and generates the letters, digits and function keys.
NameSet MakeKeyNames() {
    NameSet names = {"Escape",
                     "Space",
                     "Return",
                     "Tab",
                     "Backspace",
                     "Delete",
                     "LeftShift",
                     "RightShift",
                     "LeftControl",
                     "RightControl",
                     "LeftAlt",
                     "RightAlt",
                     "UpArrow",
                     "DownArrow",
                     "LeftArrow",
                     "RightArrow",
                     "Minus",
                     "Plus",
                     "Mouse0",
                     "Mouse1",
                     "Mouse2",
                     "PadA",
                     "PadB",
                     "PadX",
                     "PadY",
                     "PadBack",
                     "PadStart",
                     "PadLeftShoulder",
                     "PadRightShoulder",
                     "PadLeftStick",
                     "PadRightStick",
                     "PadDpadUp",
                     "PadDpadDown",
                     "PadDpadLeft",
                     "PadDpadRight"};
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        names.insert(std::string(1, letter));
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
        names.insert(std::string(1, digit));
    }
    // Counts in an int and goes through to_string because "F10" to "F12" need two digits, which
    // the single-character loops above could not make.
    for (int function = 1; function <= 12; ++function) {
        names.insert("F" + std::to_string(function));
    }
    return names;
}

// A function-local static is initialised at its first call, so lookups work even while other
// files' globals are still being constructed.
const NameSet& AbsoluteAxes() {
    static const NameSet kNames = {"PadLeftX",  "PadLeftY",       "PadRightX",
                                   "PadRightY", "PadLeftTrigger", "PadRightTrigger"};
    return kNames;
}

const NameSet& RelativeAxes() {
    static const NameSet kNames = {"MouseX", "MouseY", "MouseWheel"};
    return kNames;
}

}  // namespace

bool PhysicalInputs::IsKey(std::string_view name) {
    // The set's transparent comparison lets a string_view be looked up without building a
    // temporary string.
    static const NameSet kKeys = MakeKeyNames();
    return kKeys.contains(name);
}

bool PhysicalInputs::IsAxis(std::string_view name) {
    return AbsoluteAxes().contains(name) || RelativeAxes().contains(name);
}

// Also false for a name that is no axis at all, so SetDeviceAxis checks IsAxis first; otherwise an
// unknown name would be stored as an absolute axis.
bool PhysicalInputs::IsRelativeAxis(std::string_view name) {
    return RelativeAxes().contains(name);
}

}  // namespace platform
