/*
 * Computes a UI element's screen rectangle by walking up the parent objects' RectTransforms.
 * Layout() yields the rectangle and the canvas scale together, and the other queries derive from
 * it. Nothing is cached: each query repeats the walk, so its cost grows with the element's depth.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

Rect ScreenArea() {
    return {Vec2(0.0f), Screen::Size()};
}

}  // namespace

Rect RectTransform::GetScreenRect() const {
    return Layout().rect;
}

RectTransform::Placement RectTransform::Layout() const {
    const RectTransform* parent = GetParentRect();
    if (parent == nullptr) {
        // Reached only without a parent RectTransform: a root canvas fills the screen and its own
        // anchors, pivot and offsets are ignored.
        if (const Canvas* root = GetSceneObject().GetComponent<Canvas>()) {
            return {ScreenArea(), root->ScaleOnScreen()};
        }
    }
    // With the default fields on a 1280x720 area at scale 1, anchorLow is (640, 360), the anchor
    // span is 0 and size is 100x100, so the rectangle starts at (590, 310).
    const Placement outer = parent != nullptr ? parent->Layout() : Placement{ScreenArea()};
    const Rect& area = outer.rect;
    const Vec2 anchorLow = area.min + anchorMin * area.size;
    const Vec2 anchorSpan = (anchorMax - anchorMin) * area.size;
    const Vec2 size = anchorSpan + sizeDelta * outer.scale;
    const Vec2 pivotPoint = anchorLow + anchorSpan * pivot + anchoredPosition * outer.scale;
    return {FittedToAspect({pivotPoint - size * pivot, size}), outer.scale};
}

Rect RectTransform::FittedToAspect(const Rect& laidOut) const {
    if (fitAspect <= 0.0f || laidOut.size.x <= 0.0f || laidOut.size.y <= 0.0f) {
        return laidOut;
    }
    // A 200x100 area with fitAspect 1 gives width min(200, 100) = 100, so a 100x100 square.
    const float width = std::min(laidOut.size.x, laidOut.size.y * fitAspect);
    const Vec2 size{width, width / fitAspect};
    return {laidOut.Center() - size * 0.5f, size};
}

Rect RectTransform::GetLocalRect() const {
    const Vec2 size = GetSize();
    return {-size * pivot, size};
}

Vec2 RectTransform::GetPivotScreenPoint() const {
    const Rect rect = GetScreenRect();
    return rect.min + rect.size * pivot;
}

bool RectTransform::ScreenPointToLocalPoint(const Vec2& screenPoint, Vec2* local) const {
    *local = screenPoint - GetPivotScreenPoint();
    return true;
}

Vec2 RectTransform::GetLocalPosition() const {
    const RectTransform* parent = GetParentRect();
    const Vec2 origin = parent != nullptr ? parent->GetPivotScreenPoint() : ScreenArea().Center();
    return GetPivotScreenPoint() - origin;
}

void RectTransform::SetLocalPosition(const Vec2& position) {
    // The difference is in pixels and anchoredPosition in layout units: at scale 2, a move of 10
    // pixels adds 5.
    anchoredPosition += (position - GetLocalPosition()) / GetCanvasScale();
}

RectTransform* RectTransform::GetParentRect() const {
    const Transform* parent = GetTransform().GetParent();
    return parent != nullptr ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace platform
