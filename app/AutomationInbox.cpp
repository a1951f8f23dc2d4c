/*
 * A detached thread moves lines from standard input into a locked queue, from which Take draws in
 * order without waiting for input.
 */
#include "app/AutomationInbox.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

namespace app {

struct AutomationInbox::Shared {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool closed = false;
};

AutomationInbox::AutomationInbox() : shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_] {
        std::string line;
        while (std::getline(std::cin, line)) {
            // Locked only once a line is complete, so a read that waits for input never holds up
            // the main loop.
            const std::lock_guard lock(shared->mutex);
            shared->lines.push_back(line);
        }
        const std::lock_guard lock(shared->mutex);
        shared->closed = true;
    }).detach();
}

AutomationInbox::~AutomationInbox() = default;

std::optional<std::string> AutomationInbox::Take() {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->lines.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(shared_->lines.front());
    shared_->lines.pop_front();
    return line;
}

bool AutomationInbox::IsClosed() const {
    const std::lock_guard lock(shared_->mutex);
    // Both are needed: lines may still be queued when the input ends.
    return shared_->closed && shared_->lines.empty();
}

}  // namespace app
