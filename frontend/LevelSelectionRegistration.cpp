// Registers the level selection and store components, their scene fields and their scene-bound operations.
#include "frontend/FrontendRegistration.h"
#include "frontend/LevelSelection.h"
#include "frontend/Store.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"  // the fields and operations below need the complete component types
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using SingleSceneTemplate::LevelSelection;
using SingleSceneTemplate::Store;

// Builds the LevelSelection entry as a table of name and member-pointer pairs. The quoted strings
// are the names that scenes and by-name calls use, while the pointers are checked by the compiler.
// Renaming a C++ member therefore only needs its pointer changed here, but editing a string breaks
// whatever still refers to the old name.
void RegisterLevelSelection(platform::TypeRegistry& registry) {
    // Each call in the chain works on the result of the one before, so the whole table is a single
    // statement and a new entry must go ahead of the closing semicolon. Field entries point at
    // data members and Operation entries at member functions.
    registry.Register<LevelSelection>("LevelSelection")
        .Field("chaptersScrollView", &LevelSelection::chaptersScrollView)
        .Field("chaptersTransform", &LevelSelection::chaptersTransform)
        .Field("levelsTransform", &LevelSelection::levelsTransform)
        .Field("levelsInfo", &LevelSelection::levelsInfo)
        .Field("recommendedWeapon", &LevelSelection::recommendedWeapon)
        .Field("chapterLocked", &LevelSelection::chapterLocked)
        .Field("levelLocked", &LevelSelection::levelLocked)
        .Field("recommendedGun", &LevelSelection::recommendedGun)
        .Field("playButton", &LevelSelection::playButton)
        .Field("xpText", &LevelSelection::xpText)
        .Field("coinsText", &LevelSelection::coinsText)
        .Field("chaptersData", &LevelSelection::chaptersData)
        .Field("levelsData", &LevelSelection::levelsData)
        .Field("noOfLevelsInChapter", &LevelSelection::noOfLevelsInChapter)
        .Field("posz", &LevelSelection::posz)
        .Operation("ChapterClicked", &LevelSelection::ChapterClicked)
        .Operation("LevelClicked", &LevelSelection::LevelClicked)
        .Operation("buttonClick", &LevelSelection::buttonClick)
        .Operation("PlayClicked", &LevelSelection::PlayClicked)
        .Operation("WatchVideoClicked", &LevelSelection::WatchVideoClicked)
        .Operation("UnlockThisLevel", &LevelSelection::UnlockThisLevel)
        .Operation("RewardedVideoComplete", &LevelSelection::RewardedVideoComplete)
        .Operation("LevelLockedOkClicked", &LevelSelection::LevelLockedOkClicked)
        .Operation("ChapterLockedOkClicked", &LevelSelection::ChapterLockedOkClicked)
        .Operation("RecommendedGunCloseClicked", &LevelSelection::RecommendedGunCloseClicked);
}

// Does for Store what RegisterLevelSelection does for its type. The strings repeat the members'
// exact spelling, so "_buyButton" keeps its underscore while "buyCanvas" has none; evening out the
// style in the strings would change the names that scenes use.
void RegisterStore(platform::TypeRegistry& registry) {
    registry.Register<Store>("Store")
        .Field("_buyButton", &Store::_buyButton)
        .Field("_equipButton", &Store::_equipButton)
        .Field("_equippedButton", &Store::_equippedButton)
        .Field("_costImage", &Store::_costImage)
        .Field("_costText", &Store::_costText)
        .Field("_weaponsArray", &Store::_weaponsArray)
        .Field("_weaponInfo", &Store::_weaponInfo)
        .Field("_highlightedArr", &Store::_highlightedArr)
        .Field("gunsCost", &Store::gunsCost)
        .Field("buyCanvas", &Store::buyCanvas)
        .Field("notEnoughCoinsCanvas", &Store::notEnoughCoinsCanvas)
        .Field("gunPurchasedCanvas", &Store::gunPurchasedCanvas)
        .Operation("nextBackWeapon", &Store::nextBackWeapon)
        .Operation("JumpOnRequiredGun", &Store::JumpOnRequiredGun)
        .Operation("BuyClicked", &Store::BuyClicked)
        .Operation("BuyNoClicked", &Store::BuyNoClicked)
        .Operation("BuyYesClicked", &Store::BuyYesClicked)
        .Operation("OkNotEnoughCoinsClicked", &Store::OkNotEnoughCoinsClicked)
        .Operation("OkPurchasedGunClicked", &Store::OkPurchasedGunClicked)
        .Operation("EquipButtonAction", &Store::EquipButtonAction)
        .Operation("buttonClick", &Store::buttonClick);
}

}  // namespace

// The way in from other files, since both helpers have internal linkage. It has to run before
// anything looks these two types up by name.
void RegisterLevelSelectionComponents() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    // Neither helper reads what the other registered, so these two calls do not depend on their
    // order.
    RegisterLevelSelection(registry);
    RegisterStore(registry);
}
