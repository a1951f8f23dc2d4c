// Finds the UI elements under a screen point in the order they are drawn, top-most last.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class Scene;
class SceneObject;

// Draw order: root canvases by sort order (ties in scene order); within a canvas, depth first, a parent
// before its children and earlier siblings before later ones, so later siblings and children draw over
// earlier ones and parents. Only objects active in the hierarchy count, and a ScrollStrip's descendants only
// inside its rectangle.
//
// A hit target is an object whose rectangle holds the point and that has an active, enabled Graphic marked
// as a raycast target, or, lacking any active Graphic, an active, enabled PointerHandler.
class Raycaster {
public:
    // Every hit target under `point`, top-most first. With `onlyCanvases` non-empty, only the elements of
    // those root canvases count.
    static std::vector<SceneObject*> HitsAt(const Scene& scene, const Vec2& point,
                                            const std::vector<const Canvas*>& onlyCanvases = {});
    static bool IsHitTarget(const SceneObject& object);
    // The active, enabled root canvases, lowest first: the order they are drawn in.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

private:
    static void Collect(SceneObject& object, const Vec2& point, const Rect& clip,
                        std::vector<SceneObject*>& hits);
};

}  // namespace platform
