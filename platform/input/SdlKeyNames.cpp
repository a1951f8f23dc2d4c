/*
 * Turns SDL's codes for keys, mouse buttons, pad buttons and pad axes into the game's names. A
 * scancode is tried against three runs of consecutive codes, where its offset picks the name, and
 * then against a table; the other kinds go straight to a table. A code that matches nothing gives
 * an empty view, so callers test for empty. Nothing is stored between calls, and the views point
 * at string literals, which last as long as the program.
 */
#include "platform/input/SdlKeyNames.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace platform {
namespace {

// The list does not own its entries: they live only as long as the call the table is written in,
// so a table must not be kept.
template <typename Code>
using NameTable = std::initializer_list<std::pair<Code, std::string_view>>;

// Searches from the front and takes the first match, so a second entry for the same code would
// never be reached.
template <typename Code>
std::string_view Find(NameTable<Code> table, Code code) {
    const auto* found = std::ranges::find(table, code, &std::pair<Code, std::string_view>::first);
    // The view is copied out of the entry; its characters are a literal, so the result outlives
    // the table.
    return found != table.end() ? found->second : std::string_view();
}

// SDL numbers the letters, the digits (1 to 9, then 0) and F1 to F12 in runs; their names are one character
// of these strings, or an entry of the function key table.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The 1 key has index 0, so a string starting with 0 would name every digit key wrongly.
constexpr std::string_view kDigits = "1234567890";
constexpr std::array<std::string_view, 12> kFunctionKeys = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                            "F7", "F8", "F9", "F10", "F11", "F12"};

// The place of `scancode` in the run of `length` codes from `first`, or -1 outside it.
int IndexInRun(SDL_Scancode scancode, SDL_Scancode first, std::size_t length) {
    // Signed, so that a code before the run gives a negative index instead of wrapping round.
    const int index = static_cast<int>(scancode) - static_cast<int>(first);
    // For the digits, SDL_SCANCODE_0 is nine places after SDL_SCANCODE_1: index 9 is below the
    // length 10 and passes, while the next code gives 10 and so -1.
    return index >= 0 && static_cast<std::size_t>(index) < length ? index : -1;
}

}  // namespace

// The runs do not overlap, so the order of the tests does not matter. The keypad's digits are in
// neither a run nor the table and have no name.
std::string_view SdlKeyName(SDL_Scancode scancode) {
    if (const int i = IndexInRun(scancode, SDL_SCANCODE_A, kLetters.size()); i >= 0) {
        // A view of one character inside the alphabet, with no terminator after it: D has index 3
        // and gives "D", but its data() read as a C string would run on to Z.
        return kLetters.substr(static_cast<std::size_t>(i), 1);
    }
    if (const int i = IndexInRun(scancode, SDL_SCANCODE_1, kDigits.size()); i >= 0) {
        return kDigits.substr(static_cast<std::size_t>(i), 1);
    }
    if (const int i = IndexInRun(scancode, SDL_SCANCODE_F1, kFunctionKeys.size()); i >= 0) {
        return kFunctionKeys[static_cast<std::size_t>(i)];
    }
    // Return, Minus and Plus each stand for two scancodes, so a name does not identify one key;
    // whoever tracks what is down has to go by the scancode.
    return Find<SDL_Scancode>({{SDL_SCANCODE_ESCAPE, "Escape"},
                               {SDL_SCANCODE_SPACE, "Space"},
                               {SDL_SCANCODE_RETURN, "Return"},
                               {SDL_SCANCODE_KP_ENTER, "Return"},  // either Enter confirms a menu
                               {SDL_SCANCODE_TAB, "Tab"},
                               {SDL_SCANCODE_BACKSPACE, "Backspace"},
                               {SDL_SCANCODE_DELETE, "Delete"},
                               {SDL_SCANCODE_LSHIFT, "LeftShift"},
                               {SDL_SCANCODE_RSHIFT, "RightShift"},
                               {SDL_SCANCODE_LCTRL, "LeftControl"},
                               {SDL_SCANCODE_RCTRL, "RightControl"},
                               {SDL_SCANCODE_LALT, "LeftAlt"},
                               {SDL_SCANCODE_RALT, "RightAlt"},
                               {SDL_SCANCODE_UP, "UpArrow"},
                               {SDL_SCANCODE_DOWN, "DownArrow"},
                               {SDL_SCANCODE_LEFT, "LeftArrow"},
                               {SDL_SCANCODE_RIGHT, "RightArrow"},
                               {SDL_SCANCODE_MINUS, "Minus"},
                               {SDL_SCANCODE_KP_MINUS, "Minus"},
                               {SDL_SCANCODE_EQUALS, "Plus"},  // the key that carries + on most layouts
                               {SDL_SCANCODE_KP_PLUS, "Plus"}},
                              scancode);
}

// SDL numbers the middle button before the right one, so the name cannot be computed from the
// number. Further buttons give an empty view.
std::string_view SdlMouseButtonName(Uint8 button) {
    return Find<Uint8>(
        {{SDL_BUTTON_LEFT, "Mouse0"}, {SDL_BUTTON_RIGHT, "Mouse1"}, {SDL_BUTTON_MIDDLE, "Mouse2"}}, button);
}

std::string_view SdlPadButtonName(SDL_GameControllerButton button) {
    return Find<SDL_GameControllerButton>({{SDL_CONTROLLER_BUTTON_A, "PadA"},
                                           {SDL_CONTROLLER_BUTTON_B, "PadB"},
                                           {SDL_CONTROLLER_BUTTON_X, "PadX"},
                                           {SDL_CONTROLLER_BUTTON_Y, "PadY"},
                                           {SDL_CONTROLLER_BUTTON_BACK, "PadBack"},
                                           {SDL_CONTROLLER_BUTTON_START, "PadStart"},
                                           {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "PadLeftShoulder"},
                                           {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PadRightShoulder"},
                                           {SDL_CONTROLLER_BUTTON_LEFTSTICK, "PadLeftStick"},
                                           {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "PadRightStick"},
                                           {SDL_CONTROLLER_BUTTON_DPAD_UP, "PadDpadUp"},
                                           {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "PadDpadDown"},
                                           {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "PadDpadLeft"},
                                           {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "PadDpadRight"}},
                                          button);
}

// Only the name is chosen here. SDL's stick Y grows downward, so making up positive is left to
// whoever handles the value.
std::string_view SdlPadAxisName(SDL_GameControllerAxis axis) {
    return Find<SDL_GameControllerAxis>({{SDL_CONTROLLER_AXIS_LEFTX, "PadLeftX"},
                                         {SDL_CONTROLLER_AXIS_LEFTY, "PadLeftY"},
                                         {SDL_CONTROLLER_AXIS_RIGHTX, "PadRightX"},
                                         {SDL_CONTROLLER_AXIS_RIGHTY, "PadRightY"},
                                         {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "PadLeftTrigger"},
                                         {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "PadRightTrigger"}},
                                        axis);
}

}  // namespace platform
