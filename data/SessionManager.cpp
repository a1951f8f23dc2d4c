// The session's one-time initialisation.
#include "data/SessionManager.h"

#include "platform/store/Prefs.h"

SessionManager& SessionManager::Get() {
    static SessionManager session;
    return session;
}

// The store holds a 0-based store index; the session carries the weapon number, one higher.
SessionManager::SessionManager()
    : currentSelectedGunIndex(platform::Prefs::GetInt(SingleSceneTemplate::Constants::KEY_EQUIPED_WEAPON, 0) +
                              1) {}
