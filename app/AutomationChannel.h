// Automation commands from a thread of the same process, answered by the windowed game between its frames.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace app {

// The player bot runs on its own thread while the window keeps drawing: it asks and waits; the frame loop
// takes the question, answers it and hands the answer back. Either side may end it: the asker when it is
// done (the game quits), the game when its window closes (every question then gets a refusal).
class AutomationChannel {
public:
    // The asker's side: blocks until the game answers, or answers a refusal once the game has gone.
    std::string Ask(const std::string& line);
    bool IsAbandoned() const;
    void Finish();

    // The game's side, between frames.
    std::optional<std::string> Take();
    void Reply(const std::string& answer);
    bool IsFinished() const;
    void Abandon();

private:
    mutable std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<std::string> question_;
    std::optional<std::string> answer_;
    bool taken_ = false;
    bool finished_ = false;
    bool abandoned_ = false;
};

}  // namespace app
