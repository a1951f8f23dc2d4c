// What a UI element is told about the pointer (the mouse or one finger) with each pointer event.
#pragma once

#include "platform/math/Math.h"

namespace platform {

// Positions are screen pixels, origin bottom-left, y up (Screen.h).
struct PointerEvent {
    static constexpr int kMouse = -1;  // the mouse's left button; touches count from 0

    int pointer_id = kMouse;
    Vec2 position{0.0f};        // where the pointer is now
    Vec2 delta{0.0f};           // moved since the previous event of this pointer
    Vec2 press_position{0.0f};  // where this pointer went down
};

}  // namespace platform
