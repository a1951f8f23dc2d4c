// The weapon store screen: browse the rifles one at a time, buy one with coins, equip an owned one.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace SingleSceneTemplate {

// Ownership lives in the stored "KEY_WEAPON_PURCHASED" + store index flags, the equipped rifle in
// "equiepdWeapon"; coins are read and spent only through the registered header. The rifle lists are
// parallel, by store index; the shortest one bounds browsing.
class Store : public platform::Component {
public:
    using STButtonClick = void(int index);  // 0 play, 1 store, 2 back

    // NOTE: class-wide by design: the screen manager attaches its handler while it is enabled. Raised only
    // while a handler is attached.
    static platform::Event<STButtonClick> onSTbuttonclick;

    platform::Ref<platform::SceneObject> _buyButton;       // shown for an unowned rifle
    platform::Ref<platform::SceneObject> _equipButton;     // shown for an owned rifle that is not equipped
    platform::Ref<platform::SceneObject> _equippedButton;  // shown for the equipped rifle
    platform::Ref<platform::SceneObject> _costImage;       // price tag, shown for an unowned rifle
    platform::Ref<platform::Text> _costText;               // the shown rifle's price
    std::vector<platform::Ref<platform::SceneObject>> _weaponsArray;    // rifle display by store index
    std::vector<platform::Ref<platform::SceneObject>> _weaponInfo;      // info panel by store index
    std::vector<platform::Ref<platform::SceneObject>> _highlightedArr;  // highlight mark by store index
    std::vector<int> gunsCost;                                          // price in coins by store index
    platform::Ref<platform::SceneObject> buyCanvas;                     // purchase confirmation
    platform::Ref<platform::SceneObject> notEnoughCoinsCanvas;          // coins are short
    platform::Ref<platform::SceneObject> gunPurchasedCanvas;            // purchase done

    int equipedWeaponIndex = 0;   // store index of the equipped rifle
    int currentWeaponIndex = 0;   // store index shown
    int previousWeaponIndex = 0;  // store index shown before the last step
    bool shownAsOwned = false;    // the buttons were last set for an owned rifle

    // Scene-bound. The arrows pass themselves: the one tagged TAG_BTN_STORE_PREV_WEPN steps back, any other
    // steps forward; neither steps past the ends of the list. The highlight follows, as with the jump.
    void nextBackWeapon(platform::Button* btn);
    // Steps to store index `index` one rifle at a time, moving the highlight along.
    void JumpOnRequiredGun(int index);
    void BuyClicked();
    void BuyNoClicked();
    // Buys the shown rifle when the balance covers its price (an equal balance does); buying does not equip.
    void BuyYesClicked();
    void OkNotEnoughCoinsClicked();
    void OkPurchasedGunClicked();
    // Equips the shown rifle: stored, and handed to the next level as its weapon number.
    void EquipButtonAction();
    void buttonClick(int index);

    // Shows the buttons and price tag that fit the shown rifle.
    void RefreshButtons();

protected:
    // Once per scene load, not at every showing: the store reopens on the rifle it last showed.
    void OnFirstFrame() override;
    // A rifle can become owned while it is shown (a daily bonus grants it): the buttons follow at once.
    void OnFrame() override;

private:
    // The number of rifles every list covers: browsing stops there.
    int WeaponCount() const;
    void ReportUnevenLists() const;
    void ShowWeapon(int index, bool shown) const;
    void ShowHighlight(int index, bool shown) const;
    // One rifle forward (+1) or back (-1), as the arrows step, unless that leaves the list.
    void ArrowStep(int delta);
    // One rifle forward or back, for the arrows and the jump: the thumbnails' highlight follows the rifle.
    void SingleStep(int delta);
    bool IsOwned(int index) const;
    int PriceOf(int index) const;
};

}  // namespace SingleSceneTemplate
