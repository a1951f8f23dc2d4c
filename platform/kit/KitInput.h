// The input flags the kit reads; the game's input mapper sets them.
#pragma once

#include "platform/core/Component.h"

namespace platform {

// The kit never reads keys or touches itself. The game's input control derives from this (so its flags of
// the same names are these) and sets them once per frame; a test sets them by hand.
class KitInput : public Component {
public:
    bool zoomHold = false;     // zoom is held: the player zooms while this is set
    bool reloadPress = false;  // reload was asked for this frame (or the on-screen button is held)
};

}  // namespace platform
