// Routes pointer input (the mouse and touches) to the UI of the running scene, and holds the overlays'
// modal blocks.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/ModalBlock.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class Canvas;
class SceneObject;

// Pointer input is queued as it arrives (from the desktop's events, tests or the automation interface) and
// delivered in order at the start of the next frame, before any game code runs, or at once by
// DispatchPending. Each pointer is routed on its own: a press goes to the top-most hit element (Raycaster.h)
// and from there to the nearest handler that takes presses; the same element's nearest handler of drags gets
// the drag once the pointer has moved kDragThreshold pixels (at once for handlers that use no threshold).
// When the drag goes to another handler than the press, the press is called off: that handler gets its up
// event and no click. A release over the element whose handler took the press clicks it. A second press of a
// pointer that is already down, and a move or release of one that is not, are ignored.
//
// While a modal block lasts, pointer input reaches only the blocking overlays' canvases; starting a block
// calls off every press and drag under way (up and end-drag, no click), so no held button stays held.
//
// Joins the engine's frame when constructed and leaves it when destroyed; it must go before its engine.
class EventSystem : public EngineSystem {
public:
    static constexpr float kDragThreshold = 10.0f;  // pixels

    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // NOTE: the module's one instance reachable from anywhere, for overlays that must block the UI from
    // other modules. Null while none runs.
    static EventSystem* Current();

    void PointerDown(int pointerId, const Vec2& screenPoint);
    void PointerMove(int pointerId, const Vec2& screenPoint);
    void PointerUp(int pointerId, const Vec2& screenPoint);
    // A press and a release at the centre of `element`'s rectangle. Answers whether `element` (or one of its
    // descendants) is the top-most hit there now; an object without a RectTransform answers false and
    // queues nothing.
    bool Click(const SceneObject& element, int pointerId = PointerEvent::kMouse);
    // A press at `from`, `steps` moves in a straight line and a release at `to`.
    void Drag(const Vec2& from, const Vec2& to, int steps = 4, int pointerId = PointerEvent::kMouse);
    // Delivers the input queued so far; input queued by the handlers meanwhile waits for the next call.
    void DispatchPending();

    // The top-most hit element under `screenPoint` that may take input now, or null.
    SceneObject* TopMostAt(const Vec2& screenPoint) const;
    bool IsPointerDown(int pointerId) const { return presses_.contains(pointerId); }

    // Blocks the game's UI until the handle ends; `overlay`, when given, is the canvas that still takes
    // input.
    ModalBlock BeginModal(Canvas* overlay = nullptr);
    bool IsModal() const { return !modal_->entries.empty(); }

    void BeginFrame() override { DispatchPending(); }

private:
    struct Queued {
        enum class Kind { Down, Move, Up } kind;
        int pointer_id;
        Vec2 point;
    };
    // One pointer that is down.
    struct Press {
        PointerEvent event;
        Ref<PointerHandler> press_handler;  // down, up, click
        Ref<PointerHandler> drag_handler;   // begin-drag, drag, end-drag
        bool dragging = false;
    };
    using Delivery = void (PointerHandler::*)(const PointerEvent&);

    void Deliver(const Queued& input);
    void Down(int pointerId, const Vec2& point);
    void Move(Press& press, const Vec2& point);
    void Up(int pointerId, const Vec2& point);
    void CancelAll();
    static PointerHandler* HandlerFor(SceneObject* hit, PointerKind kind);
    static void Send(const Ref<PointerHandler>& handler, Delivery delivery, const PointerEvent& event);

    Engine& engine_;
    std::vector<Queued> queue_;
    std::map<int, Press> presses_;
    std::shared_ptr<detail::ModalBlocks> modal_ = std::make_shared<detail::ModalBlocks>();
    bool dispatching_ = false;
};

}  // namespace platform
