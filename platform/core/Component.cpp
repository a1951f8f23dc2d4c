/*
 * Implements the switching of a component on and off and forwards its routines and timed calls to
 * the engine's scheduler. SetEnabled records the wish, and SetLive carries it out by telling the
 * scene and running the hooks. Scheduler requests pass the component itself, which ties them to
 * their owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Otherwise only the flag changes: a component not yet created, on an inactive object or being
    // destroyed gets no hook from here.
    if (created_ && owner_->IsActiveInHierarchy() && !destroying_) {
        SetLive(enabled);
    }
}

void Component::SetLive(bool live) {
    // Set before the hooks run, so IsActiveAndEnabled already gives the new answer inside them.
    live_ = live;
    owner_->GetScene().NoteStructureChange();
    owner_->GetScene().NoteLive(*this);
    if (live) {
        OnEnable();
        // live_ is tested again because OnEnable may have disabled this component, in which case
        // no first frame must be queued.
        if (!started_ && live_) {
            owner_->GetScene().QueueFirstFrame(*this);
        }
    } else {
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    return Engine::Current().GetScheduler().Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().GetScheduler().Stop(*this, handle);
}

void Component::StopRoutine(std::string_view name) {
    Engine::Current().GetScheduler().Stop(*this, name);
}

void Component::StopAllRoutines() {
    Engine::Current().GetScheduler().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return Engine::Current().GetScheduler().IsRunning(handle);
}

void Component::Invoke(std::string_view operation, float delay) {
    // A period of 0 stands for a single call.
    InvokeRepeating(operation, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float period) {
    // The name is resolved now rather than when the call falls due, so an unknown one is logged at
    // once and nothing is scheduled.
    const ComponentOperation* found = TypeRegistry::Get().FindOperation(*this, operation);
    if (found == nullptr) {
        Log::Error("cannot call '" + std::string(operation) +
                   "' later: " + TypeRegistry::Get().NameOf(*this) + " has no such operation");
        return;
    }
    // The callback holds bare pointers to the component and the operation, so both must outlive
    // the scheduled call.
    Engine::Current().GetScheduler().Schedule(*this, std::string(operation), delay, period,
                                              [this, found] { found->Call(*this, {}); });
}

void Component::CancelInvoke(std::string_view operation) {
    Engine::Current().GetScheduler().Cancel(*this, operation);
}

void Component::CancelInvoke() {
    Engine::Current().GetScheduler().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view operation) const {
    return Engine::Current().GetScheduler().IsScheduled(*this, operation);
}

}  // namespace platform
