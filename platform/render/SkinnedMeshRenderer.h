// A renderer of an animated character part: headless, a renderer with materials and an authored box.
#pragma once

#include "platform/render/Renderer.h"

namespace platform {

// The part's pose comes from its object's transform, which the animation moves; the box is the part's extent
// in that object's own space, as authored, since no mesh is read to measure it.
class SkinnedMeshRenderer : public Renderer {
public:
    Vec3 boundsCenter{0.0f};
    Vec3 boundsSize{1.0f};

    Bounds GetBounds() const override { return WorldBoundsOf({boundsCenter, glm::abs(boundsSize) * 0.5f}); }
};

}  // namespace platform
