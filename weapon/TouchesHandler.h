// The zoom slider's drag area: re-raises its begin-drag and drag events as class-wide events.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

// One on the slider's screen area. The handle follows the finger from its first move.
class TouchesHandler : public platform::PointerHandler {
public:
    using TouchDelegate = void(const platform::PointerEvent& data);

    // NOTE: class-wide, as there is one zoom slider per scene; raised only while subscribed. The slider
    // controller listens while enabled.
    static platform::Event<TouchDelegate> THonDrag;
    static platform::Event<TouchDelegate> THonDragBegin;

    bool Takes(platform::PointerKind kind) const override { return kind == platform::PointerKind::Drag; }
    bool UsesDragThreshold() const override { return false; }

protected:
    void OnBeginDrag(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;
};
