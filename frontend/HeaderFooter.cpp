/*
 * Keeps three totals in step between their fields, the preference store and the labels. Enabling
 * the header passes each stored value, or 0 for a missing key, through the same setters that
 * payments use. A setter takes the new total, not the amount to add: paying 50 on top of 200 means
 * passing 250.
 */
#include "frontend/HeaderFooter.h"

#include <string>

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

using platform::Prefs;
using SingleSceneTemplate::Constants;

platform::Ref<HeaderFooter> HeaderFooter::Instance;

namespace {

void Store(std::string_view key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Flush();
}

// A missing label skips only the display; the setters have already stored the value.
void Show(const platform::Ref<platform::Text>& label, int value) {
    if (label) {
        label->text = std::to_string(value);
    }
}

void Open(const platform::Ref<platform::SceneObject>& object) {
    if (object) {
        object->SetActive(true);
    }
}

}  // namespace

void HeaderFooter::TotalCoins(int value) {
    totalCoins = value;
    Store(Constants::coins, value);
    Show(coinsText, value);
}

void HeaderFooter::TotalXps(int value) {
    totalXPs = value;
    Store(Constants::xp, value);
    Show(xpText, value);
}

void HeaderFooter::TotalKills(int value) {
    totalKills = value;
    Store(Constants::kills, value);
}

void HeaderFooter::SettingsButtonClicked() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
    Open(settings);
}

void HeaderFooter::MoreCashButtonClicked() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
    Open(coinDialog);
}

void HeaderFooter::OnEnable() {
    // A header that finds another one registered still loads its own totals.
    if (!Instance) {
        Instance = this;
    }
    LoadTotals();
}

void HeaderFooter::LoadTotals() {
    TotalCoins(Prefs::GetInt(Constants::coins, 0));
    TotalXps(Prefs::GetInt(Constants::xp, 0));
    TotalKills(Prefs::GetInt(Constants::kills, 0));
}
