// A horizontally scrolling strip (the level selection's chapters): drags move its content sideways.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class RectTransform;

// The strip's own rectangle is the viewport: its content shows, and takes the pointer, only inside it. A drag
// moves the content's anchored position by the pointer's horizontal movement, kept so that the content covers
// the viewport (a content narrower than the viewport stays at its left edge). Presses are not taken: a button
// on the content clicks as usual, unless the press turns into a drag of the strip.
class ScrollStrip : public PointerHandler {
public:
    Ref<RectTransform> content;

    bool Takes(PointerKind kind) const override { return kind == PointerKind::Drag; }

    // The content's anchored position. Setting it keeps x within the content's range; y is taken as given.
    // (Code may also set the content's anchored position directly, which places it unchecked.)
    Vec2 GetContentPosition() const;
    void SetContentPosition(const Vec2& position);

protected:
    void OnDrag(const PointerEvent& event) override;

private:
    float LimitedX(const RectTransform& moved, float x) const;
};

}  // namespace platform
