// The session's one-time initialisation.
#include "data/SessionManager.h"

#include <memory>

#include "platform/store/Prefs.h"

namespace {

std::unique_ptr<SessionManager>& Slot() {
    static std::unique_ptr<SessionManager> session;
    return session;
}

}  // namespace

SessionManager& SessionManager::Get() {
    std::unique_ptr<SessionManager>& session = Slot();
    if (!session) {
        session.reset(new SessionManager());
    }
    return *session;
}

void SessionManager::Reset() {
    Slot().reset();
}

// The store holds a 0-based store index; the session carries the weapon number, one higher.
SessionManager::SessionManager()
    : currentSelectedGunIndex(platform::Prefs::GetInt(SingleSceneTemplate::Constants::KEY_EQUIPED_WEAPON, 0) +
                              1) {}
