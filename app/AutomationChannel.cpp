/*
 * Passes one question at a time from an asking thread to the frame loop and the answer back, with
 * all state under one mutex. Ask fills the slot and sleeps; Take, Reply and Abandon are called
 * from the loop, and the last two wake it.
 */
#include "app/AutomationChannel.h"

#include <utility>

namespace app {

std::string AutomationChannel::Ask(const std::string& line) {
    std::unique_lock lock(mutex_);
    if (abandoned_) {
        return R"({"ok":false,"error":"the game has closed"})";
    }
    question_ = line;
    // The condition is tested again on each wake, so a spurious one does no harm.
    answered_.wait(lock, [this] { return answer_.has_value() || abandoned_; });
    question_.reset();
    taken_ = false;
    if (!answer_) {
        return R"({"ok":false,"error":"the game has closed"})";
    }
    std::string answer = std::move(*answer_);
    answer_.reset();
    return answer;
}

bool AutomationChannel::IsAbandoned() const {
    const std::lock_guard lock(mutex_);
    return abandoned_;
}

void AutomationChannel::Finish() {
    const std::lock_guard lock(mutex_);
    finished_ = true;
}

std::optional<std::string> AutomationChannel::Take() {
    const std::lock_guard lock(mutex_);
    if (!question_ || taken_) {
        return std::nullopt;
    }
    // The question stays in its slot until Ask wakes, so without this mark the next frame would
    // take it again.
    taken_ = true;
    return question_;
}

void AutomationChannel::Reply(const std::string& answer) {
    {
        const std::lock_guard lock(mutex_);
        answer_ = answer;
    }
    answered_.notify_all();
}

bool AutomationChannel::IsFinished() const {
    const std::lock_guard lock(mutex_);
    return finished_;
}

void AutomationChannel::Abandon() {
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    answered_.notify_all();
}

}  // namespace app
