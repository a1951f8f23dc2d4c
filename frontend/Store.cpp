// The weapon store screen: browsing, the purchase with its dialogs, and equipping.
#include "frontend/Store.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>
#include <string>

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "data/SessionManager.h"
#include "data/StoredNumbers.h"
#include "frontend/HeaderFooter.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace SingleSceneTemplate {
namespace {

using platform::Prefs;

// The press handlers here call this first, so a refused or empty press still clicks.
void PlayClick() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
}

// An unset reference is skipped, so a store with a missing button or dialog keeps working with the
// rest.
void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

std::string PurchasedKey(int index) {
    return Constants::IndexedKey(Constants::KEY_WEAPON_PURCHASED, index);
}

// Indexes outside the list are ignored. The negative test stands before the cast to unsigned, so
// the lists may be shorter than the index asked for.
template <typename List>
void SetEntryActive(const List& list, int index, bool active) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
        SetActive(list[static_cast<std::size_t>(index)], active);
    }
}

}  // namespace

platform::Event<Store::STButtonClick> Store::onSTbuttonclick;

// Every rifle display is hidden before entry 0 is shown, while the panels and highlights other
// than entry 0 stay as the scene has them. RefreshButtons comes last because it reads the equipped
// index and the ownership flag set above it.
void Store::OnFirstFrame() {
    ReportUnevenLists();
    previousWeaponIndex = currentWeaponIndex = 0;
    equipedWeaponIndex = Prefs::GetInt(Constants::KEY_EQUIPED_WEAPON, 0);
    // The first rifle is granted at each scene load. Without this a new player would see it
    // offered for sale.
    Prefs::SetInt(PurchasedKey(0), 1);
    for (const auto& weapon : _weaponsArray) {
        SetActive(weapon, false);
    }
    SetEntryActive(_weaponsArray, 0, true);
    SetEntryActive(_weaponInfo, 0, true);
    SetEntryActive(_highlightedArr, 0, true);
    RefreshButtons();
}

void Store::nextBackWeapon(platform::Button* btn) {
    PlayClick();
    if (btn == nullptr) {
        platform::Log::Warning("Store at '" + GetSceneObject().GetPath() +
                               "': nextBackWeapon was given no button; nothing changes");
        return;
    }
    // Both arrows share this handler, so the tag alone decides the direction.
    ArrowStep(btn->CompareTag(Constants::TAG_BTN_STORE_PREV_WEPN) ? -1 : +1);
}

void Store::JumpOnRequiredGun(int index) {
    PlayClick();
    // The bound is WeaponCount, not the length of one list: with five complete rifles, 5 is
    // refused and 4 is the last index taken. SingleStep has no bounds test of its own and relies
    // on this.
    if (index < 0 || index >= WeaponCount()) {
        platform::Log::Warning("Store at '" + GetSceneObject().GetPath() + "': no rifle at store index " +
                               std::to_string(index) + " to jump to; the shown rifle stays");
        return;
    }
    // At most one of the two loops runs. From index 1 to 4 the second one steps through 2, 3 and
    // 4; a jump to the shown rifle steps nowhere.
    while (currentWeaponIndex > index) {
        SingleStep(-1);
    }
    while (currentWeaponIndex < index) {
        SingleStep(+1);
    }
}

void Store::BuyClicked() {
    PlayClick();
    if (IsOwned(currentWeaponIndex)) {
        RefreshButtons();  // it was granted since the buttons were last set
        return;
    }
    // Only the question is opened here; no coins move until BuyYesClicked.
    SetActive(buyCanvas, true);
}

void Store::BuyNoClicked() {
    PlayClick();
    SetActive(buyCanvas, false);
}

void Store::BuyYesClicked() {
    PlayClick();
    // The question closes before any test, so it is gone whether the purchase succeeds, fails or
    // is refused.
    SetActive(buyCanvas, false);
    HeaderFooter* header = HeaderFooter::Instance.Get();
    // The index test also covers empty lists, where index 0 is not below a count of 0. PriceOf
    // needs a valid index, so this has to come first.
    if (header == nullptr || currentWeaponIndex >= WeaponCount()) {
        platform::Log::Warning(
            "Store at '" + GetSceneObject().GetPath() + "': " +
            (header == nullptr ? "no header holds the coin balance" : "the shown rifle has no price") +
            "; the purchase is refused");
        return;
    }
    // Ownership is tested again because the rifle can be granted while the question is open, and
    // the coins would then be spent for nothing.
    if (IsOwned(currentWeaponIndex)) {
        RefreshButtons();
        return;
    }
    const int price = PriceOf(currentWeaponIndex);
    // With a price of 500, a balance of 500 buys and leaves 0, while 499 opens the dialog about
    // missing coins.
    if (header->TotalCoins() < price) {
        SetActive(notEnoughCoinsCanvas, true);
        return;
    }
    // The flag is written before RefreshButtons, which reads it back to swap the buy button for
    // the equip button.
    Prefs::SetInt(PurchasedKey(currentWeaponIndex), 1);
    header->TotalCoins(StoredNumbers::SaturatingSubtract(header->TotalCoins(), price));
    RefreshButtons();
    SetActive(gunPurchasedCanvas, true);
}

void Store::OkNotEnoughCoinsClicked() {
    PlayClick();
    SetActive(notEnoughCoinsCanvas, false);
}

void Store::OkPurchasedGunClicked() {
    PlayClick();
    SetActive(gunPurchasedCanvas, false);
}

void Store::EquipButtonAction() {
    PlayClick();
    equipedWeaponIndex = currentWeaponIndex;
    // Weapon numbers start at 1 and store indexes at 0, so store index 0 is handed on as 1. The
    // stored preference keeps the store index.
    SessionManager::Get().currentSelectedGunIndex = currentWeaponIndex + 1;
    Prefs::SetInt(Constants::KEY_EQUIPED_WEAPON, currentWeaponIndex);
    RefreshButtons();
}

void Store::buttonClick(int index) {
    onSTbuttonclick.Raise(index);
}

void Store::OnFrame() {
    // The stored flag is read each frame and compared with what the buttons last showed, so they
    // are reset only when ownership changes.
    if (IsOwned(currentWeaponIndex) != shownAsOwned) {
        RefreshButtons();
    }
}

void Store::RefreshButtons() {
    shownAsOwned = IsOwned(currentWeaponIndex);
    if (shownAsOwned) {
        const bool equipped = currentWeaponIndex == equipedWeaponIndex;
        SetActive(_buyButton, false);
        SetActive(_equippedButton, equipped);
        SetActive(_equipButton, !equipped);
        SetActive(_costImage, false);
        return;
    }
    SetActive(_buyButton, true);
    SetActive(_equipButton, false);
    SetActive(_equippedButton, false);
    SetActive(_costImage, true);
    // With no price for the index, the text keeps its earlier value.
    if (_costText && currentWeaponIndex < WeaponCount()) {
        _costText->text = std::to_string(PriceOf(currentWeaponIndex));
    }
}

void Store::ReportUnevenLists() const {
    const std::array<std::size_t, 4> sizes = {_weaponsArray.size(), _weaponInfo.size(),
                                              _highlightedArr.size(), gunsCost.size()};
    // The search looks for two neighbours that differ, and finding none means all four sizes are
    // equal. Sizes 5, 5, 5 and 4 stop at the last pair and are reported, with 4 rifles to show.
    if (std::adjacent_find(sizes.begin(), sizes.end(), std::not_equal_to<>()) == sizes.end()) {
        return;
    }
    platform::Log::Warning("Store at '" + GetSceneObject().GetPath() +
                           "': the rifle lists differ in length (" + std::to_string(sizes[0]) +
                           " displays, " + std::to_string(sizes[1]) + " panels, " + std::to_string(sizes[2]) +
                           " highlights, " + std::to_string(sizes[3]) + " prices); only the first " +
                           std::to_string(WeaponCount()) + " can be shown");
}

int Store::WeaponCount() const {
    return static_cast<int>(
        std::min({_weaponsArray.size(), _weaponInfo.size(), _highlightedArr.size(), gunsCost.size()}));
}

void Store::ShowWeapon(int index, bool shown) const {
    SetEntryActive(_weaponsArray, index, shown);
    SetEntryActive(_weaponInfo, index, shown);
}

void Store::ShowHighlight(int index, bool shown) const {
    SetEntryActive(_highlightedArr, index, shown);
}

void Store::ArrowStep(int delta) {
    // At index 0 a step back gives -1 and is dropped, so browsing stops at both ends and does not
    // wrap.
    const int next = currentWeaponIndex + delta;
    if (next >= 0 && next < WeaponCount()) {
        SingleStep(delta);
    }
}

// Callers make sure the target index is in range. Between steps the previous and current indexes
// are equal, so hiding by either one hides the rifle on show; this must happen before the index
// moves.
void Store::SingleStep(int delta) {
    ShowWeapon(previousWeaponIndex, false);
    ShowHighlight(currentWeaponIndex, false);
    currentWeaponIndex += delta;
    ShowWeapon(currentWeaponIndex, true);
    ShowHighlight(currentWeaponIndex, true);
    RefreshButtons();
    previousWeaponIndex = currentWeaponIndex;
}

bool Store::IsOwned(int index) const {
    // A missing flag reads as 0, and only a stored 1 counts as owned.
    return Prefs::GetInt(PurchasedKey(index), 0) == 1;
}

int Store::PriceOf(int index) const {
    // The assert vanishes in builds with NDEBUG, so callers must check the index against
    // WeaponCount first.
    assert(index >= 0 && static_cast<std::size_t>(index) < gunsCost.size() && "a rifle without a price");
    return gunsCost[static_cast<std::size_t>(index)];
}

}  // namespace SingleSceneTemplate
