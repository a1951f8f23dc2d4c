/*
 * Pays out a completed level and plays the sound of either outcome. The pay-out takes the level
 * index from the session, looks its rewards up in the economy tables, writes them to the labels
 * and adds them to the totals held by the header bar. The unlock goes to the stored preferences
 * instead, so it happens even when there is no header bar to pay into. Showing the dialog only
 * brings up the banner; nothing is paid until showLevelComplete runs.
 */
#include "gameplay/LevelCompleteFail.h"

#include <string>

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "data/EconomyManager.h"
#include "data/SessionManager.h"
#include "frontend/HeaderFooter.h"
#include "platform/ads/Ads.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

using SingleSceneTemplate::Constants;
using SingleSceneTemplate::EconomyManager;

platform::Event<LevelCompleteFail::LevelEndButtonEvent> LevelCompleteFail::OnLevelEndBtnEvent;

namespace {

void Show(const platform::Ref<platform::Text>& label, int value) {
    if (label) {
        label->SetText(std::to_string(value));
    }
}

}  // namespace

void LevelCompleteFail::LevelCompleteFail_ButtonAction(platform::Button* btn) {
    OnLevelEndBtnEvent.Raise(btn);
}

void LevelCompleteFail::showLevelComplete() {
    SoundManager::PlayFX(SoundManager::FX::LevelComplete);
    const int level = SessionManager::Get().currentLevelNumber;
    // The level indexes three reward tables below, so a value outside 0 to kLevelCount - 1 leaves
    // here, before a label, total or unlock changes.
    if (level < 0 || level >= static_cast<int>(EconomyManager::kLevelCount)) {
        platform::Log::Error("level complete: level " + std::to_string(level) +
                             " is outside the level tables; nothing is paid");
        return;
    }
    const int coins = EconomyManager::_coinsArr[level];
    const int xp = EconomyManager::_xpArr[level];
    Show(txt_xp, xp);
    Show(txt_coins, coins);
    HeaderFooter* header = HeaderFooter::Instance.Get();
    if (header == nullptr) {
        platform::Log::Error("level complete: no header bar in the scene; the rewards of level " +
                             std::to_string(level + 1) + " are not paid");
    } else {
        // The rewards are added again on each call, so showLevelComplete must run once per
        // completion.
        header->TotalCoins(header->TotalCoins() + coins);
        header->TotalXps(header->TotalXps() + xp);
        header->TotalKills(header->TotalKills() + EconomyManager::_killCountArr[level]);
    }
    // With 2 stored, completing level 2 stores 3, while replaying level 1 changes nothing.
    if (platform::Prefs::GetInt(Constants::levelsUnlocked, 0) == level) {
        platform::Prefs::SetInt(Constants::levelsUnlocked, level + 1);
        platform::Prefs::Flush();
    }
}

void LevelCompleteFail::showLevelFail() {
    SoundManager::PlayFX(SoundManager::FX::LevelFail);
}

void LevelCompleteFail::OnEnable() {
    platform::Ads::Get().ShowLargeBannerLeft();
}

void LevelCompleteFail::OnDisable() {
    platform::Ads::Get().HideLargeBanner();
}
