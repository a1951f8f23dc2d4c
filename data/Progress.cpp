// Reading the progress summary from a store.
#include "data/Progress.h"

#include <algorithm>
#include <cmath>

#include "data/Constants.h"
#include "platform/store/PrefsStore.h"

using SingleSceneTemplate::Constants;

namespace {

bool IsFlagSet(const platform::PrefsStore& store, std::string_view prefix, int index) {
    return store.GetInt(Constants::IndexedKey(prefix, index), 0) == 1;
}

// A stored fraction held to 0..1, as the game reads it; a float that is no number reads as `fallback`.
float Fraction(const platform::PrefsStore& store, std::string_view key, float fallback) {
    const float stored = store.GetFloat(key, fallback);
    return std::isnan(stored) ? fallback : std::clamp(stored, 0.0f, 1.0f);
}

}  // namespace

Progress Progress::Read(const platform::PrefsStore& store, int rifleCount) {
    Progress progress;
    progress.coins = store.GetInt(Constants::coins, 0);
    progress.xp = store.GetInt(Constants::xp, 0);
    progress.kills = store.GetInt(Constants::kills, 0);
    progress.levelsUnlocked = std::clamp(store.GetInt(Constants::levelsUnlocked, 0), 0, kLevelFrontierMax);
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        progress.chapterUnlocked[static_cast<std::size_t>(chapter)] =
            IsFlagSet(store, Constants::chapterUnlocked, chapter);
    }
    // The store marks rifle 0 as bought whenever it opens, so it counts as owned before that ever happened.
    for (int rifle = 0; rifle < rifleCount; ++rifle) {
        progress.riflesOwned.push_back(rifle == 0 ||
                                       IsFlagSet(store, Constants::KEY_WEAPON_PURCHASED, rifle));
    }
    progress.equippedWeapon = store.GetInt(Constants::KEY_EQUIPED_WEAPON, 0);
    progress.soundVolume = Fraction(store, Constants::sound, kDefaultSoundVolume);
    progress.musicVolume = Fraction(store, Constants::music, kDefaultMusicVolume);
    progress.quality = Fraction(store, Constants::quality, kDefaultQuality);
    return progress;
}
