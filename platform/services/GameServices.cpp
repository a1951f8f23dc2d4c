/*
 * Keeps recent hook calls in one process-wide queue, adding at the back and dropping from the
 * front; readers get a copy.
 */
#include "platform/services/GameServices.h"

#include <deque>
#include <utility>

namespace platform {
namespace {

std::deque<GameServiceCall>& Kept() {
    static std::deque<GameServiceCall> calls;
    return calls;
}

}  // namespace

void GameServices::Record(std::string_view hook, std::vector<std::string> arguments) {
    std::deque<GameServiceCall>& calls = Kept();
    calls.push_back({std::string(hook), std::move(arguments)});
    // One call is added at a time, so dropping one is enough: the 1001st pushes out the first.
    if (calls.size() > kMaxKeptCalls) {
        calls.pop_front();
    }
}

std::vector<GameServiceCall> GameServices::Calls() {
    return {Kept().begin(), Kept().end()};
}

void GameServices::Clear() {
    Kept().clear();
}

}  // namespace platform
