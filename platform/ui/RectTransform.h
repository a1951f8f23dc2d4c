// The layout of a UI element: anchors, pivot and size relative to its parent's rectangle, and conversion of
// screen points into the element's own frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

// Every UI object carries one. Its rectangle is computed on demand from the parent object's RectTransform
// (the whole screen when there is none, and always for a root Canvas), so a change anywhere up the tree, or
// of the screen size, shows at once. Screen space has its origin at the bottom-left and y growing upward (see
// Screen.h). The transform's own position, rotation and scale take no part in UI layout.
//
// Layout: the anchors are fractions of the parent's rectangle (0 = left or bottom edge, 1 = right or top);
// the element's size is the span between its anchors plus `sizeDelta`, and its pivot point sits at
// `anchoredPosition` from the point that the pivot picks between the anchors. `sizeDelta` and
// `anchoredPosition` are in the root canvas's layout units (see Canvas::referenceSize); rectangles, local
// points and local positions are in screen pixels.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};  // fractions of the element's own rectangle; its local frame's origin
    Vec2 sizeDelta{100.0f};
    Vec2 anchoredPosition{0.0f};
    // Width over height the element keeps whatever its parent's shape: the largest rectangle of that aspect
    // centred in what the anchors and `sizeDelta` give (a round scope stays round on any window); 0 is off.
    float fitAspect = 0.0f;

    Rect GetScreenRect() const;
    // Screen pixels per layout unit here: the root canvas's scale, 1 outside a canvas with a reference size.
    float GetCanvasScale() const { return Layout().scale; }
    Vec2 GetSize() const { return GetScreenRect().size; }
    // The rectangle in the element's local frame: the pivot is the origin.
    Rect GetLocalRect() const;
    Vec2 GetPivotScreenPoint() const;
    bool ContainsScreenPoint(const Vec2& screenPoint) const { return GetScreenRect().Contains(screenPoint); }

    // Writes `screenPoint` in this element's local frame (pixels from its pivot). Screen-space UI needs no
    // camera or plane, so every point converts and this always answers true; the answer is kept for callers
    // written for projected canvases, which test it.
    bool ScreenPointToLocalPoint(const Vec2& screenPoint, Vec2* local) const;

    // The pivot point in the parent's local frame (from the parent's pivot; from the screen's centre at the
    // top). Setting it moves `anchoredPosition` by the difference.
    Vec2 GetLocalPosition() const;
    void SetLocalPosition(const Vec2& position);

    // The RectTransform of the parent object, or null at the top of a UI tree.
    RectTransform* GetParentRect() const;

private:
    struct Placement {
        Rect rect;
        float scale = 1.0f;
    };
    Placement Layout() const;
    Rect FittedToAspect(const Rect& laidOut) const;
};

}  // namespace platform
