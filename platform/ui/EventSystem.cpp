/*
 * Turns queued pointer input into calls on handlers. A dispatch takes the whole queue and walks it
 * in order: a down finds the top-most element and stores its handlers in presses_, and the moves
 * and the release that follow use that stored choice. Modal blocks, shared with their handles
 * through modal_, narrow the hit search and raise a flag that makes the walk call off the presses.
 * Handlers run in the middle of the walk, so the queue and ended presses are moved out before any
 * handler is called.
 */
#include "platform/ui/EventSystem.h"

#include <cassert>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

EventSystem* g_current = nullptr;

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    assert(g_current == nullptr && "only one EventSystem may run at a time");
    g_current = this;
    engine_.AddSystem(*this);
}

EventSystem::~EventSystem() {
    engine_.RemoveSystem(*this);
    g_current = nullptr;
}

EventSystem* EventSystem::Current() {
    return g_current;
}

void EventSystem::PointerDown(int pointerId, const Vec2& screenPoint) {
    queue_.push_back({Queued::Kind::Down, pointerId, screenPoint});
}

void EventSystem::PointerMove(int pointerId, const Vec2& screenPoint) {
    queue_.push_back({Queued::Kind::Move, pointerId, screenPoint});
}

void EventSystem::PointerUp(int pointerId, const Vec2& screenPoint) {
    queue_.push_back({Queued::Kind::Up, pointerId, screenPoint});
}

// The click is only queued here: the answer comes from the scene as it is now, while delivery
// searches again. When something else covers the centre, the answer is false but that element
// still gets the input.
bool EventSystem::Click(const SceneObject& element, int pointerId) {
    const RectTransform* rect = element.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const Vec2 centre = rect->GetScreenRect().Center();
    PointerDown(pointerId, centre);
    PointerUp(pointerId, centre);
    const SceneObject* top = TopMostAt(centre);
    return top != nullptr && (top == &element || top->GetTransform().IsChildOf(element.GetTransform()));
}

void EventSystem::Drag(const Vec2& from, const Vec2& to, int steps, int pointerId) {
    PointerDown(pointerId, from);
    // Counts from 1 because the press is already at `from`: 0 to 100 in 4 steps moves to 25, 50,
    // 75 and 100.
    for (int step = 1; step <= steps; ++step) {
        PointerMove(pointerId, glm::mix(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    }
    PointerUp(pointerId, to);
}

void EventSystem::DispatchPending() {
    // A handler that dispatches again (from a nested frame, say) must not re-enter the walk below.
    if (dispatching_) {
        return;
    }
    dispatching_ = true;
    const std::vector<Queued> batch = std::exchange(queue_, {});
    for (const Queued& input : batch) {
        // Checked before each input, since a handler earlier in the batch may have begun a block;
        // the release of a cancelled press then finds no entry and is ignored.
        if (modal_->cancel_presses) {
            CancelAll();
        }
        Deliver(input);
    }
    // Catches a block begun by the last input, or while nothing was queued.
    if (modal_->cancel_presses) {
        CancelAll();
    }
    dispatching_ = false;
}

SceneObject* EventSystem::TopMostAt(const Vec2& screenPoint) const {
    const Scene* scene = engine_.GetScenes().Current();
    if (scene == nullptr) {
        return nullptr;
    }
    std::vector<const Canvas*> overlays;
    for (const detail::ModalBlocks::Entry& block : modal_->entries) {
        if (const Canvas* overlay = block.overlay.Get()) {
            overlays.push_back(overlay);
        }
    }
    // An empty list would make the raycaster search every canvas, so blocks without an overlay
    // must end here.
    if (IsModal() && overlays.empty()) {
        return nullptr;
    }
    const std::vector<SceneObject*> hits = Raycaster::HitsAt(*scene, screenPoint, overlays);
    return hits.empty() ? nullptr : hits.front();
}

ModalBlock EventSystem::BeginModal(Canvas* overlay) {
    const std::uint64_t id = modal_->next_id++;
    modal_->entries.push_back({id, overlay});
    // Only a flag: a handler may call this while Down or Move still works on an entry of presses_.
    modal_->cancel_presses = true;
    return ModalBlock(modal_, id);
}

void EventSystem::Deliver(const Queued& input) {
    switch (input.kind) {
        case Queued::Kind::Down:
            Down(input.pointer_id, input.point);
            break;
        case Queued::Kind::Move:
            if (auto found = presses_.find(input.pointer_id); found != presses_.end()) {
                Move(found->second, input.point);
            }
            break;
        case Queued::Kind::Up:
            Up(input.pointer_id, input.point);
            break;
    }
}

void EventSystem::Down(int pointerId, const Vec2& point) {
    if (presses_.contains(pointerId)) {
        return;
    }
    SceneObject* hit = TopMostAt(point);
    // Kept even when nothing is hit, so the pointer counts as down until its release.
    Press& press = presses_[pointerId];
    press.event = {pointerId, point, Vec2(0.0f), point};
    press.press_handler = HandlerFor(hit, PointerKind::Press);
    press.drag_handler = HandlerFor(hit, PointerKind::Drag);
    Send(press.press_handler, &PointerHandler::OnPointerDown, press.event);
}

void EventSystem::Move(Press& press, const Vec2& point) {
    press.event.delta = point - press.event.position;
    press.event.position = point;
    const PointerHandler* dragger = press.drag_handler.Get();
    if (dragger == nullptr) {
        return;
    }
    if (!press.dragging) {
        // Measured from the press, not the last move: three moves of 4 pixels one way make 4, 8
        // and 12, and the third starts the drag.
        const float moved = glm::length(point - press.event.press_position);
        if (dragger->UsesDragThreshold() && moved < kDragThreshold) {
            return;
        }
        press.dragging = true;
        Send(press.drag_handler, &PointerHandler::OnBeginDrag, press.event);
        // A handler that takes both kinds keeps its press through the drag and can still be
        // clicked at the end.
        if (press.press_handler != press.drag_handler) {
            Send(press.press_handler, &PointerHandler::OnPointerUp, press.event);
            press.press_handler.Reset();
        }
    }
    Send(press.drag_handler, &PointerHandler::OnDrag, press.event);
}

void EventSystem::Up(int pointerId, const Vec2& point) {
    auto found = presses_.find(pointerId);
    if (found == presses_.end()) {
        return;
    }
    // Taken out first: the handlers below may queue new input for this pointer.
    Press press = std::move(found->second);
    presses_.erase(found);
    press.event.delta = point - press.event.position;
    press.event.position = point;
    Send(press.press_handler, &PointerHandler::OnPointerUp, press.event);
    // Handlers are compared, not elements, so a press on a button's label and a release on its
    // background still click.
    if (press.press_handler &&
        HandlerFor(TopMostAt(point), PointerKind::Press) == press.press_handler.Get()) {
        Send(press.press_handler, &PointerHandler::OnPointerClick, press.event);
    }
    if (press.dragging) {
        Send(press.drag_handler, &PointerHandler::OnEndDrag, press.event);
    }
}

void EventSystem::CancelAll() {
    // Cleared first, so that a block begun by a handler below raises it again.
    modal_->cancel_presses = false;
    const std::map<int, Press> cancelled = std::exchange(presses_, {});
    for (const auto& [id, press] : cancelled) {
        Send(press.press_handler, &PointerHandler::OnPointerUp, press.event);
        if (press.dragging) {
            Send(press.drag_handler, &PointerHandler::OnEndDrag, press.event);
        }
    }
}

// Climbs from the hit object towards the root: a Button declines drags, so a drag on one goes on
// to its parents.
PointerHandler* EventSystem::HandlerFor(SceneObject* hit, PointerKind kind) {
    for (const Transform* step = hit != nullptr ? &hit->GetTransform() : nullptr; step != nullptr;
         step = step->GetParent()) {
        for (PointerHandler* handler : step->GetSceneObject().GetComponents<PointerHandler>()) {
            if (handler->IsActiveAndEnabled() && handler->Takes(kind)) {
                return handler;
            }
        }
    }
    return nullptr;
}

void EventSystem::Send(const Ref<PointerHandler>& handler, Delivery delivery, const PointerEvent& event) {
    PointerHandler* target = handler.Get();
    // A handler that is disabled at this moment gets nothing, not even its up or end-drag.
    if (target != nullptr && target->IsActiveAndEnabled()) {
        (target->*delivery)(event);
    }
}

}  // namespace platform
