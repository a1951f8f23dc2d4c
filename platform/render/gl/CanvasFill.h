// The part of an image that a fill shows (health bars, timers): the fill methods as polygons.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Image.h"

namespace platform {

// Works in the image's unit square (0,0 bottom-left to 1,1 top-right), so the picture is cut, not squeezed,
// and a radial fill's angles are fractions of the rectangle (half of a 90-degree fill reaches the far
// corner whatever the rectangle's shape). Fill origins, taken modulo their count:
//   Horizontal: 0 left, 1 right              Vertical: 0 bottom, 1 top
//   Radial90:   the corner it turns about: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
//   Radial180:  the edge whose middle it turns about: 0 bottom, 1 left, 2 top, 3 right
//   Radial360:  where it starts from the centre: 0 bottom, 1 right, 2 top, 3 left
// A radial fill about a corner or an edge starts along the rectangle's edge and sweeps clockwise (or
// counter-clockwise) across the inside; seen with y up as on the screen.
class CanvasFill {
public:
    // A fan: the first point is shared by every triangle (first, i, i + 1). Empty when nothing shows.
    static std::vector<Vec2> Fan(Image::FillMethod method, int origin, bool clockwise, float amount);
};

}  // namespace platform
