// The root of a tree of UI elements: it covers the whole screen and stacks with the other canvases.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

// A canvas whose object has no parent RectTransform is a root: its own rectangle is the whole screen,
// whatever its RectTransform says. Only elements under an active, enabled root canvas take pointer input.
class Canvas : public Component {
public:
    int sortOrder = 0;  // a higher order draws over (and is hit before) a lower one; ties keep scene order
    // The screen size a root canvas's layout was made for. Sizes, positions and font sizes under it are in
    // units of that screen, scaled by as much as keeps the whole of it on the screen, so that the UI looks
    // the same on any window (with more room on one side when the shapes differ). Either side not above
    // zero: units are pixels.
    Vec2 referenceSize{0.0f};

    // Screen pixels per layout unit under this canvas when it is a root: 1 without a reference size.
    float ScaleOnScreen() const;
};

}  // namespace platform
