// The root of a tree of UI elements: it covers the whole screen and stacks with the other canvases.
#pragma once

#include "platform/core/Component.h"

namespace platform {

// A canvas whose object has no parent RectTransform is a root: its own rectangle is the whole screen,
// whatever its RectTransform says. Only elements under an active, enabled root canvas take pointer input.
class Canvas : public Component {
public:
    int sortOrder = 0;  // a higher order draws over (and is hit before) a lower one; ties keep scene order
};

}  // namespace platform
