// The one exception of the automation interface: a command's refusal, turned into an error answer.
#pragma once

#include <stdexcept>
#include <string>

namespace app {

// Thrown by a command handler that cannot do what was asked; the message is the answer's "error" text.
class AutomationError : public std::runtime_error {
public:
    explicit AutomationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace app
