// The size of the screen (the window, or the headless frame) in pixels, and the screen coordinate convention.
#pragma once

#include "platform/math/Math.h"

namespace platform {

// Screen coordinates are pixels with the origin at the bottom-left corner: x grows to the right and y grows
// upward. Pointer positions, rectangles and drag deltas all use this convention.
//
// NOTE: process-wide on purpose, like the window it stands for: layout needs the size before any window or
// event system exists. Headless runs keep the default; the desktop sets it from the window.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int Width();
    static int Height();
    static Vec2 Size();
    // The size the game's UI is laid out for (see Canvas::referenceSize).
    static Vec2 DefaultSize() {
        return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
    }
    // Both must be positive. Every rectangle follows at once: layout is computed on demand.
    static void SetSize(int width, int height);
};

}  // namespace platform
