#include "platform/ui/ScrollStrip.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Vec2 ScrollStrip::GetContentPosition() const {
    const RectTransform* moved = content.Get();
    return moved != nullptr ? moved->anchoredPosition : Vec2(0.0f);
}

void ScrollStrip::SetContentPosition(const Vec2& position) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    moved->anchoredPosition = {LimitedX(*moved, position.x), position.y};
}

void ScrollStrip::OnDrag(const PointerEvent& event) {
    const RectTransform* moved = content.Get();
    const float scale = moved != nullptr ? moved->GetCanvasScale() : 1.0f;
    SetContentPosition(GetContentPosition() + Vec2(event.delta.x / scale, 0.0f));
}

float ScrollStrip::LimitedX(const RectTransform& moved, float x) const {
    const RectTransform* viewport = GetSceneObject().GetComponent<RectTransform>();
    if (viewport == nullptr) {
        return x;
    }
    // The content's rectangle moves by the canvas's scale per unit of anchored position, so the allowed range
    // of x is the present x shifted by how far each edge may go.
    const Rect view = viewport->GetScreenRect();
    const Rect now = moved.GetScreenRect();
    const float scale = moved.GetCanvasScale();
    const float present = moved.anchoredPosition.x;
    const float leftmost = present + (view.Max().x - now.Max().x) / scale;
    const float rightmost = present + (view.min.x - now.min.x) / scale;
    if (leftmost > rightmost) {
        return rightmost;
    }
    return std::clamp(x, leftmost, rightmost);
}

}  // namespace platform
