// Automation commands read from standard input on a thread of their own, for a game that must keep drawing.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace app {

// The windowed game cannot block on its input: a reader thread collects whole lines, and the main loop takes
// them between frames. The thread is detached at the end (a read cannot be called off portably); what it
// shares lives as long as either side needs it.
class AutomationInbox {
public:
    AutomationInbox();
    ~AutomationInbox();
    AutomationInbox(const AutomationInbox&) = delete;
    AutomationInbox& operator=(const AutomationInbox&) = delete;

    // The oldest line not yet taken, without its line ending; none when nothing is waiting.
    std::optional<std::string> Take();
    // True once the input ended and every line was taken.
    bool IsClosed() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace app
