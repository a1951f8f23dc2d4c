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
    std::string unsaved_reason;  // empty while the store is the player's file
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
    State().unsaved_reason.clear();
}

void Prefs::UseUnsaved(std::string reason) {
    Use(PrefsStore::InMemory());
    State().unsaved_reason = std::move(reason);
}

const std::string& Prefs::UnsavedReason() {
    return State().unsaved_reason;
}

PrefsStore& Prefs::Get() {
    return *State().store;
}

}  // namespace platform
