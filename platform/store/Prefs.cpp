// The process-wide progress store and its lifetime.
#include "platform/store/Prefs.h"

#include <cassert>
#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct PrefsState {
    PrefsState() {
        // WARNING: the final flush at exit may log, so the log must outlive this state. Statics are destroyed
        // in reverse order of construction, hence the log's state is brought into being first.
        Log::Lines();
        store = PrefsStore::InMemory();
    }

    std::unique_ptr<PrefsStore> store;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

}  // namespace

void Prefs::Use(std::unique_ptr<PrefsStore> store) {
    assert(store &&
           "Prefs::Use needs a store; fall back to PrefsStore::InMemory when a file cannot be opened");
    State().store = std::move(store);
}

PrefsStore& Prefs::Get() {
    return *State().store;
}

}  // namespace platform
