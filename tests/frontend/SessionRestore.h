// Puts the process-wide session back as a test found it: it outlives every scene, so what one test chose
// would otherwise meet the next one in the same process.
#pragma once

#include "data/SessionManager.h"

class SessionRestore {
public:
    SessionRestore() : saved_(Read()) {}
    ~SessionRestore() {
        SessionManager& session = SessionManager::Get();
        session.isFirstLaunch = saved_.isFirstLaunch;
        session.screenNo = saved_.screenNo;
        session.currentLevelNumber = saved_.currentLevelNumber;
        session.currentSelectedGunIndex = saved_.currentSelectedGunIndex;
        session.totalLevels = saved_.totalLevels;
        session.loadingSceneIndex = saved_.loadingSceneIndex;
        session.LEVEL_END = saved_.LEVEL_END;
    }
    SessionRestore(const SessionRestore&) = delete;
    SessionRestore& operator=(const SessionRestore&) = delete;

private:
    struct Fields {
        bool isFirstLaunch;
        int screenNo;
        int currentLevelNumber;
        int currentSelectedGunIndex;
        int totalLevels;
        SingleSceneTemplate::Constants::SceneNameEnum loadingSceneIndex;
        bool LEVEL_END;
    };

    static Fields Read() {
        const SessionManager& session = SessionManager::Get();
        return {session.isFirstLaunch,      session.screenNo,
                session.currentLevelNumber, session.currentSelectedGunIndex,
                session.totalLevels,        session.loadingSceneIndex,
                session.LEVEL_END};
    }

    Fields saved_;
};
