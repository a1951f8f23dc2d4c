// A line renderer's points as a flat ribbon of its width turned toward the camera, for the world batch.
#pragma once

#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/gl/WorldBatch.h"

namespace platform {

class LineRenderer;
struct WorldSurface;

// Keeps its point memory between frames.
class LineRibbon {
public:
    // Appends two triangles per segment to `out`. Width and colour blend from the start values to the end
    // ones along the line's length; the colour is also multiplied by the surface's. A line of fewer than
    // two points adds nothing. Answers the world box around the points.
    Bounds Append(const LineRenderer& line, const WorldSurface& surface, const BatchCamera& camera,
                  std::vector<BatchVertex>& out);

private:
    std::vector<Vec3> points_;   // in world space
    std::vector<float> along_;   // distance from the first point
    std::vector<Vec3> offsets_;  // half the width, across the line and the view
};

}  // namespace platform
