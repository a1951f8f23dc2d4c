/*
 * Finds the objects under a screen point, top-most first. It walks the root canvases from the
 * lowest order up, each parent before its children, so hits gather from back to front and are
 * reversed at the end. A clip rectangle goes down with the walk and shrinks at enabled scroll
 * strips, so content scrolled out of view is not hit.
 */
#include "platform/ui/Raycaster.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollStrip.h"

namespace platform {

std::vector<SceneObject*> Raycaster::HitsAt(const Scene& scene, const Vec2& point,
                                            const std::vector<const Canvas*>& onlyCanvases) {
    std::vector<SceneObject*> hits;
    const Rect everywhere{Vec2(0.0f), Screen::Size()};
    for (Canvas* canvas : RootCanvases(scene)) {
        // An empty list means no restriction, not that no canvas qualifies.
        if (onlyCanvases.empty() || std::ranges::find(onlyCanvases, canvas) != onlyCanvases.end()) {
            Collect(canvas->GetSceneObject(), point, everywhere, hits);
        }
    }
    std::ranges::reverse(hits);
    return hits;
}

bool Raycaster::IsHitTarget(const SceneObject& object) {
    bool hasGraphic = false;
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) {
            if (graphic->raycastTarget) {
                return true;
            }
            hasGraphic = true;
        }
    }
    // An enabled graphic that does not catch the pointer lets it through, even with a handler
    // beside it; handlers alone count only where no graphic is enabled.
    if (hasGraphic) {
        return false;
    }
    const auto handlers = object.GetComponents<PointerHandler>();
    return std::ranges::any_of(handlers,
                               [](const PointerHandler* handler) { return handler->IsActiveAndEnabled(); });
}

std::vector<Canvas*> Raycaster::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindComponents<Canvas>()) {
        const Transform* parent = canvas->GetTransform().GetParent();
        const bool nested =
            parent != nullptr && parent->GetSceneObject().GetComponentInParent<Canvas>() != nullptr;
        if (canvas->IsActiveAndEnabled() && !nested) {
            roots.push_back(canvas);
        }
    }
    // Equal orders keep the order they were found in, so after the reversal the later canvas is on
    // top.
    std::ranges::stable_sort(roots, {}, [](const Canvas* canvas) { return canvas->sortOrder; });
    return roots;
}

void Raycaster::Collect(SceneObject& object, const Vec2& point, const Rect& clip,
                        std::vector<SceneObject*>& hits) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    Rect childClip = clip;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        const Rect area = rect->GetScreenRect();
        if (clip.Contains(point) && area.Contains(point) && IsHitTarget(object)) {
            hits.push_back(&object);
        }
        const ScrollStrip* strip = object.GetComponent<ScrollStrip>();
        if (strip != nullptr && strip->IsActiveAndEnabled()) {
            childClip = clip.Intersect(area);
        }
    }
    // Children are visited even when the point misses this object, since they may reach outside
    // it; only a strip cuts them off.
    for (const Transform* child : object.GetTransform().GetChildren()) {
        Collect(child->GetSceneObject(), point, childClip, hits);
    }
}

}  // namespace platform
