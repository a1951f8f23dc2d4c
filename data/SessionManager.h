// The per-run session: choices carried from the menu into a level and back, alive for the whole process.
#pragma once

#include "data/Constants.h"
#include "data/EconomyManager.h"

// Game code reads and writes these fields directly, as static state of the process. C++ runs no code when a
// static field is first touched, so the fields live in one object of static lifetime reached through Get(),
// whose first call does the one-time initialisation (it reads the equipped rifle from the store then):
//     SessionManager::Get().currentLevelNumber = 3;
// It is never reset and survives scene loads.
class SessionManager {
public:
    static SessionManager& Get();

    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    bool isFirstLaunch = true;  // the splash video has not played yet in this process
    // The menu screen to show: 0 main menu, 1 level selection, 2 store, 3 the about page.
    int screenNo = 0;
    int currentLevelNumber = 0;  // the chosen level, a 0-based index into the level tables
    // The equipped rifle as a 1-based weapon number: the stored store index + 1 when first touched.
    int currentSelectedGunIndex = 0;
    // Level buttons (and chapter covers) that the level selection refreshes: every level, since a button past
    // this count would keep its lock cover after its level is unlocked.
    int totalLevels = static_cast<int>(SingleSceneTemplate::EconomyManager::kLevelCount);
    // The scene that the loading scene loads next.
    SingleSceneTemplate::Constants::SceneNameEnum loadingSceneIndex =
        SingleSceneTemplate::Constants::SceneNameEnum::MainMenu;
    bool LEVEL_END = false;  // the current level has ended

private:
    SessionManager();
};
