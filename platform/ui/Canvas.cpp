/*
 * Fits a root canvas's reference size into the screen.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace platform {

float Canvas::ScaleOnScreen() const {
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) {
        return 1.0f;
    }
    const Vec2 fit = Screen::Size() / referenceSize;
    // A 1600x900 screen over 800x600 gives 2 and 1.5, so 1.5.
    return std::min(fit.x, fit.y);
}

}  // namespace platform
