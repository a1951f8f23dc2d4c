// A summary of the player's stored progress, every absent key read as its fresh-install default.
#pragma once

#include <array>
#include <vector>

#include "data/EconomyManager.h"

namespace platform {
class PrefsStore;
}

// For tools that print or check progress; the game itself reads each key where it needs it.
class Progress {
public:
    static constexpr int kChapterCount = 6;  // five levels each
    static constexpr int kLevelCount = static_cast<int>(SingleSceneTemplate::EconomyManager::kLevelCount);
    // The highest "LevelsUnlocked" play can reach: completing the last level raises it one past.
    static constexpr int kLevelFrontierMax = kLevelCount;
    static constexpr int kDefaultRifleCount = 4;
    static constexpr float kDefaultSoundVolume = 0.8f;
    static constexpr float kDefaultMusicVolume = 0.4f;
    static constexpr float kDefaultQuality = 1.0f;

    // Reads `store` without writing to it, values outside their range held to it as the game reads them;
    // `rifleCount` is how many rifles the store sells.
    static Progress Read(const platform::PrefsStore& store, int rifleCount = kDefaultRifleCount);

    int coins = 0;
    int xp = 0;
    int kills = 0;
    int levelsUnlocked = 0;  // the highest playable level, 0-based: level i is playable when i <= this
    std::array<bool, kChapterCount> chapterUnlocked{};  // the chapter's unlock stamp has been played
    std::vector<bool> riflesOwned;                      // by store index; rifle 0 is always owned
    int equippedWeapon = 0;                             // store index of the equipped rifle
    float soundVolume = kDefaultSoundVolume;
    float musicVolume = kDefaultMusicVolume;
    float quality = kDefaultQuality;  // graphics-quality slider position
};
