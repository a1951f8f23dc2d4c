// Runs the routines and timed calls of the running scene's components.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class Clock;
class Component;

// Owned by the Engine. Everything here runs on the main thread, in the routine stage of the frame
// (Engine::Frame), in the order the routines and calls were started.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    void Stop(const Component& owner, RoutineHandle handle);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RoutineCount() const;

    // A call of `action` after `delay` seconds of game time, repeated every `period` seconds when `period`
    // is above 0. `operation` names it for cancelling. A call whose owner is gone is dropped.
    void Schedule(Component& owner, std::string operation, float delay, float period,
                  std::function<void()> action);
    void Cancel(const Component& owner, std::string_view operation);
    void CancelAll(const Component& owner);
    bool IsScheduled(const Component& owner, std::string_view operation) const;

    // A call after `delay` seconds of game time that belongs to no component (delayed destruction).
    void ScheduleDetached(float delay, std::function<void()> action);

    // Resumes the routines whose waits are over and fires the calls that are due.
    void Run();
    // Drops everything: the scene that owned it is going away.
    void Clear();

private:
    struct RoutineEntry {
        std::uint64_t id;
        std::string name;
        const Component* owner;
        LifeToken::weak_type owner_life;
        Routine::Handle coroutine;
        RoutineWait wait;
        double started_game = 0.0;
        double started_real = 0.0;
        std::uint64_t started_frame = 0;
        bool running = false;  // inside a resume right now
        bool stopped = false;
    };
    struct TimedCall {
        const Component* owner;  // nullptr for a detached call
        LifeToken::weak_type owner_life;
        std::string operation;
        double due;
        float period;
        std::function<void()> action;
        bool cancelled = false;
    };

    void Resume(RoutineEntry& entry);
    bool IsDue(const RoutineEntry& entry) const;
    void RunRoutines();
    void RunTimedCalls();
    void Sweep();
    void Destroy(RoutineEntry& entry);

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<TimedCall>> calls_;
    std::uint64_t next_id_ = 1;
    int running_depth_ = 0;  // entries are erased only when no loop walks them
};

}  // namespace platform
