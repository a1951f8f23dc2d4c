/*
 * Runs coroutines and delayed calls on behalf of components, with Run as the repeated step: due
 * timed calls first, then routines whose wait is over. Start adds a routine and runs it to its
 * first wait; Resume then records the times and frame that IsDue measures from. Stopped and
 * cancelled entries stay in their lists while running_depth_ is above 0, and Sweep erases them
 * once no walk is under way. A weak life token tells whether the raw owner pointer may still be
 * used.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Clock sums drift by a few ulps over thousands of frames; a wait due "now" must not slip a frame.
constexpr double kDueTolerance = 1e-6;

bool OwnerGone(const LifeToken::weak_type& life) {
    return life.expired();
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    // Returning normally keeps the exception from leaving the resume call, so the walk over the
    // other routines goes on.
    Log::Error("a routine ended with an exception");
}

Scheduler::~Scheduler() {
    Clear();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine, std::string name) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = next_id_++;
    entry->name = std::move(name);
    entry->owner = &owner;
    entry->owner_life = owner.GetLifeToken();
    entry->coroutine = routine.Release();
    RoutineEntry& started = *entry;
    routines_.push_back(std::move(entry));
    // Copied now, because Sweep may erase the entry if the routine has already finished.
    const RoutineHandle handle{started.id};
    // The routine runs up to its first wait before Start returns, as a caller expects of a started sequence.
    ++running_depth_;
    Resume(started);
    --running_depth_;
    Sweep();
    return handle;
}

void Scheduler::Resume(RoutineEntry& entry) {
    if (!entry.coroutine || entry.coroutine.done()) {
        return;
    }
    entry.running = true;
    entry.coroutine.resume();
    entry.running = false;
    // A stop asked for from inside the body only set the flag; the coroutine is freed here, now
    // that it is suspended.
    if (entry.coroutine.done() || entry.stopped) {
        Destroy(entry);
        return;
    }
    // The new wait is measured from this suspension, not from when the previous wait was due.
    entry.wait = entry.coroutine.promise().wait;
    entry.started_game = clock_.GameTime();
    entry.started_real = clock_.RealTime();
    entry.started_frame = clock_.FrameCount();
}

void Scheduler::Destroy(RoutineEntry& entry) {
    entry.stopped = true;
    // A routine that stops itself is destroyed when it next suspends, never from inside its own body.
    if (entry.coroutine && !entry.running) {
        entry.coroutine.destroy();
        entry.coroutine = {};
    }
}

bool Scheduler::IsDue(const RoutineEntry& entry) const {
    // Even a wait of 0 seconds set in frame 5 is not due before frame 6, which also keeps a
    // routine started by a timed call from being resumed again in the same Run.
    if (clock_.FrameCount() <= entry.started_frame) {
        return false;
    }
    switch (entry.wait.kind) {
        case RoutineWaitKind::NextFrame:
            return true;
        case RoutineWaitKind::GameTime:
            // A wait of 0.5 begun at 2.0 counts as over at 2.4999995, as the tolerance lifts that
            // to 2.5000005.
            return clock_.GameTime() + kDueTolerance >= entry.started_game + entry.wait.seconds;
        case RoutineWaitKind::RealTime:
            return clock_.RealTime() + kDueTolerance >= entry.started_real + entry.wait.seconds;
    }
    return false;
}

void Scheduler::Stop(const Component& owner, RoutineHandle handle) {
    for (auto& entry : routines_) {
        if (entry->id == handle.id && entry->owner == &owner && !entry->stopped) {
            Destroy(*entry);
        }
    }
    Sweep();
}

void Scheduler::Stop(const Component& owner, std::string_view name) {
    for (auto& entry : routines_) {
        if (entry->owner == &owner && entry->name == name && !entry->stopped) {
            Destroy(*entry);
        }
    }
    Sweep();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& entry : routines_) {
        if (entry->owner == &owner) {
            Destroy(*entry);
        }
    }
    Sweep();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [handle](const auto& entry) { return entry->id == handle.id && !entry->stopped; });
}

std::size_t Scheduler::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& entry) { return !entry->stopped; }));
}

void Scheduler::Schedule(Component& owner, std::string operation, float delay, float period,
                         std::function<void()> action) {
    calls_.push_back(
        std::make_unique<TimedCall>(TimedCall{&owner, owner.GetLifeToken(), std::move(operation),
                                              clock_.GameTime() + delay, period, std::move(action)}));
}

void Scheduler::ScheduleDetached(float delay, std::function<void()> action) {
    // Having no owner means no life or enabled check, and Cancel cannot match it; the period of 0
    // makes it fire once.
    calls_.push_back(std::make_unique<TimedCall>(
        TimedCall{nullptr, {}, {}, clock_.GameTime() + delay, 0.0f, std::move(action)}));
}

void Scheduler::Cancel(const Component& owner, std::string_view operation) {
    for (auto& call : calls_) {
        if (call->owner == &owner && call->operation == operation) {
            call->cancelled = true;
        }
    }
    Sweep();
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto& call : calls_) {
        if (call->owner == &owner) {
            call->cancelled = true;
        }
    }
    Sweep();
}

bool Scheduler::IsScheduled(const Component& owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& call) {
        return call->owner == &owner && call->operation == operation && !call->cancelled;
    });
}

void Scheduler::Run() {
    ++running_depth_;
    RunTimedCalls();
    RunRoutines();
    --running_depth_;
    Sweep();
}

void Scheduler::RunRoutines() {
    // Routines started during this stage wait for the next frame: walk only those that existed before.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *routines_[i];
        if (entry.stopped) {
            continue;
        }
        if (OwnerGone(entry.owner_life)) {
            Destroy(entry);
            continue;
        }
        // A disabled owner holds its routine back, but the wait goes on counting: a 2 second wait
        // can be over as soon as the owner is enabled again.
        if (entry.owner->IsActiveAndEnabled() && IsDue(entry)) {
            Resume(entry);
        }
    }
}

void Scheduler::RunTimedCalls() {
    // Fixed up front, so calls scheduled by an action wait for the next Run.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TimedCall& call = *calls_[i];
        if (call.cancelled) {
            continue;
        }
        if (call.owner != nullptr && OwnerGone(call.owner_life)) {
            call.cancelled = true;
            continue;
        }
        const bool ownerRuns = call.owner == nullptr || call.owner->IsActiveAndEnabled();
        if (!ownerRuns || clock_.GameTime() + kDueTolerance < call.due) {
            continue;
        }
        if (call.period > 0.0f) {
            // Counted from the due time, not from now, so lateness does not add up: a call due at
            // 1.0 with period 0.5, fired at 1.1, is next due at 1.5.
            call.due += call.period;
        } else {
            // Marked before the action runs, so the action can schedule the same operation anew
            // and IsScheduled no longer counts this call.
            call.cancelled = true;
        }
        // Copy: the action may schedule more calls and so move the vector's contents.
        std::function<void()> action = call.action;
        action();
    }
}

void Scheduler::Sweep() {
    if (running_depth_ > 0) {
        return;
    }
    std::erase_if(routines_, [](const auto& entry) { return entry->stopped && !entry->coroutine; });
    std::erase_if(calls_, [](const auto& call) { return call->cancelled; });
}

void Scheduler::Clear() {
    for (auto& entry : routines_) {
        // Makes Destroy free the coroutine at once instead of leaving it to Resume, as the entries
        // are dropped below and their handles do not release it by themselves.
        entry->running = false;
        Destroy(*entry);
    }
    routines_.clear();
    calls_.clear();
}

}  // namespace platform
