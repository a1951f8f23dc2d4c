// Time-sliced routines as C++20 coroutines: `Routine Fade() { co_await WaitForSeconds{1}; ... }`.
#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace platform {

// Waits a routine can make. Game-time waits stretch with the time scale and stand still while it is 0;
// real-time waits do not. Every wait lasts at least until the next frame.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};

enum class RoutineWaitKind { NextFrame, GameTime, RealTime };

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::NextFrame;
    float seconds = 0.0f;
};

// The return type of a routine function. It does nothing until handed to Component::StartRoutine, which
// owns it from then on.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(WaitForSeconds w) { return Suspend({RoutineWaitKind::GameTime, w.seconds}); }
        auto await_transform(WaitForSecondsRealtime w) {
            return Suspend({RoutineWaitKind::RealTime, w.seconds});
        }
        auto await_transform(NextFrame) { return Suspend({RoutineWaitKind::NextFrame, 0.0f}); }

    private:
        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter Suspend(RoutineWait next) {
            wait = next;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = {};
    }

    Handle handle_;
};

// Identifies a started routine; stays valid (and reads as not running) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace platform
