// The physical input names (PhysicalInputs.h) of SDL's keys, mouse buttons, game pad buttons and pad axes.
#pragma once

#include <SDL.h>

#include <string_view>

namespace platform {

// Each answers "" for what the game has no name for. Keys go by their place on the keyboard (the scancode),
// not by the letter the layout prints on them, so movement keys stay under the same fingers everywhere.
std::string_view SdlKeyName(SDL_Scancode scancode);
std::string_view SdlMouseButtonName(Uint8 button);
std::string_view SdlPadButtonName(SDL_GameControllerButton button);
std::string_view SdlPadAxisName(SDL_GameControllerAxis axis);

}  // namespace platform
