// The weapon store, on a small store of four rifles built from code: browsing, the jump, buying and
// equipping.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/SessionManager.h"
#include "frontend/HeaderFooter.h"
#include "frontend/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/frontend/LevelSelectionStoreFixture.h"

namespace platform {
namespace {

using SingleSceneTemplate::Constants;
using SingleSceneTemplate::Store;

// The store under test is a bare hierarchy whose lists, buttons and dialogs the fixture's
// constructor wires while the root is still hidden. A test may first change prices or stored
// ownership, then calls Open, browses with Forward and Back or calls the store's handlers
// directly. Small helpers reduce what is visible to index lists and a four-letter string, so one
// comparison checks a whole group of objects. Ownership, the equipped rifle and the coins are also
// checked in Prefs.
constexpr int kRifles = 4;

class StoreTest : public menu_screens::ScreenFixture {
protected:
    StoreTest() {
        header_ = &Make("Header", nullptr).AddComponent<HeaderFooter>();
        // Hidden from the start, so that the store component does not open on empty lists; Open
        // activates it once everything below is assigned.
        root_ = &Make("Store", nullptr, false);
        store_ = &root_->AddComponent<Store>();
        // The lists are parallel: entry i of the displays, info panels, highlights and prices
        // belongs to rifle i, so a rifle added here needs a price as well.
        for (int i = 0; i < kRifles; ++i) {
            const std::string n = std::to_string(i);
            store_->_weaponsArray.push_back(&Make("Rifle" + n, root_));
            store_->_weaponInfo.push_back(&Make("Info" + n, root_, false));
            store_->_highlightedArr.push_back(&Make("Highlight" + n, root_, false));
        }
        store_->gunsCost = {0, 300, 1600, 2000};
        store_->_buyButton = &Make("Buy", root_);
        store_->_equipButton = &Make("Equip", root_);
        store_->_equippedButton = &Make("Equipped", root_);
        store_->_costImage = &Make("Price", root_);
        store_->_costText = &Make("PriceText", root_).AddComponent<Text>();
        store_->buyCanvas = &Make("Confirm", root_, false);
        store_->notEnoughCoinsCanvas = &Make("NotEnough", root_, false);
        store_->gunPurchasedCanvas = &Make("Purchased", root_, false);
        // The arrows differ only in name and tag, and nextBackWeapon is given nothing but the
        // button, so the tags must match the store's constants.
        previous_ = &Arrow("Previous", Constants::TAG_BTN_STORE_PREV_WEPN);
        next_ = &Arrow("Next", Constants::TAG_BTN_STORE_NEXT_WEPN);
    }

    Button& Arrow(const std::string& name, std::string_view tag) {
        SceneObject& arrow = Make(name, root_);
        arrow.SetTag(std::string(tag));
        return arrow.AddComponent<Button>();
    }

    // Shows the store and runs its first frame.
    void Open() {
        root_->SetActive(true);
        engine_.StepFrames(1);
    }
    void Forward() { store_->nextBackWeapon(next_); }
    void Back() { store_->nextBackWeapon(previous_); }

    // Returns the indices of the active entries in ascending order, or an empty list if none is
    // active. It reads each object's own flag, so a hidden parent does not change the result.
    // Comparing with a one-element list proves both that the right entry shows and that the others
    // are hidden.
    static std::vector<int> Shown(const std::vector<Ref<SceneObject>>& list) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->IsActiveSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
    std::vector<int> Displays() const { return Shown(store_->_weaponsArray); }
    std::vector<int> Highlights() const { return Shown(store_->_highlightedArr); }
    // Which of buy, equip, equipped and the price tag show, in that order.
    std::string Buttons() const {
        // Each object keeps its place and a hidden one gives a dash: "B--P" is a rifle for sale
        // with its price, "-E--" one owned but not equipped, and "--D-" the equipped one.
        std::string shown;
        for (const auto& [object, letter] : {std::pair{store_->_buyButton, 'B'},
                                             {store_->_equipButton, 'E'},
                                             {store_->_equippedButton, 'D'},
                                             {store_->_costImage, 'P'}}) {
            shown += object->IsActiveSelf() ? letter : '-';
        }
        return shown;
    }
    // A key that was never written reads as 0, which means not owned.
    static int Owned(int index) {
        return Prefs::GetInt(Constants::IndexedKey(Constants::KEY_WEAPON_PURCHASED, index), 0);
    }

    HeaderFooter* header_ = nullptr;
    SceneObject* root_ = nullptr;
    Store* store_ = nullptr;
    Button* previous_ = nullptr;
    Button* next_ = nullptr;
};

TEST_F(StoreTest, FreshInstallShowsRifleZeroEquippedAndTheNextRifleWithItsPrice) {
    Open();
    // Nothing in the test stored this, so opening the store itself records rifle 0 as owned.
    EXPECT_EQ(Owned(0), 1);
    EXPECT_EQ(Displays(), std::vector<int>{0});
    EXPECT_EQ(Shown(store_->_weaponInfo), std::vector<int>{0});
    EXPECT_EQ(Highlights(), std::vector<int>{0});
    EXPECT_EQ(Buttons(), "--D-");

    // Discards any click so far, so that the one found after Forward belongs to the arrow.
    TakeClick();
    Forward();
    EXPECT_TRUE(TakeClick());
    EXPECT_EQ(store_->currentWeaponIndex, 1);
    EXPECT_EQ(Displays(), std::vector<int>{1});
    EXPECT_EQ(Shown(store_->_weaponInfo), std::vector<int>{1});
    EXPECT_EQ(Buttons(), "B--P");
    EXPECT_EQ(store_->_costText->text, "300");
}

TEST_F(StoreTest, ArrowsMoveTheHighlightAlongAndStopAtTheEndsOfTheList) {
    Open();
    Forward();
    Forward();
    EXPECT_EQ(Displays(), std::vector<int>{2});
    EXPECT_EQ(Highlights(), std::vector<int>{2}) << "the thumbnail of the rifle shown";

    // The first press goes from 2 to 3, the last rifle; the second has nowhere to go and must
    // leave the index at 3.
    Forward();
    Forward();
    EXPECT_EQ(store_->currentWeaponIndex, kRifles - 1);
    EXPECT_EQ(Displays(), std::vector<int>{kRifles - 1});
    // Four steps back from index 3 are one more than needed, so the last one presses against the
    // start of the list.
    for (int i = 0; i < kRifles; ++i) {
        Back();
    }
    EXPECT_EQ(store_->currentWeaponIndex, 0);
    EXPECT_EQ(store_->previousWeaponIndex, 0);
    EXPECT_EQ(Displays(), std::vector<int>{0});
    EXPECT_EQ(Highlights(), std::vector<int>{0});
}

TEST_F(StoreTest, JumpStepsOneRifleAtATimeAndTheHighlightFollows) {
    Open();
    TakeClick();
    store_->JumpOnRequiredGun(3);
    EXPECT_TRUE(TakeClick());
    EXPECT_EQ(store_->currentWeaponIndex, 3);
    EXPECT_EQ(Displays(), std::vector<int>{3});
    EXPECT_EQ(Shown(store_->_weaponInfo), std::vector<int>{3});
    EXPECT_EQ(Highlights(), std::vector<int>{3});
    EXPECT_EQ(store_->_costText->text, "2000");

    // A jump also works backwards, from 3 to 1, and leaves the previous index equal to the rifle
    // shown.
    store_->JumpOnRequiredGun(1);
    EXPECT_EQ(Displays(), std::vector<int>{1});
    EXPECT_EQ(Highlights(), std::vector<int>{1});
    EXPECT_EQ(store_->previousWeaponIndex, 1);

    // kRifles is the first index past the end, so the jump is refused with a log entry and rifle 1
    // stays.
    store_->JumpOnRequiredGun(kRifles);
    EXPECT_EQ(store_->currentWeaponIndex, 1);
    EXPECT_TRUE(
        Log::Contains("Store at 'Store': no rifle at store index 4 to jump to; the shown rifle stays"));
}

TEST_F(StoreTest, PurchaseNeedsABalanceAtLeastThePrice) {
    struct Case {
        int coins;
        bool bought;
    };
    Open();
    Forward();
    // Rifle 1 costs 300, so 300 coins are just enough and leave 0, while 299 are one short and
    // stay untouched.
    for (const Case c : {Case{300, true}, Case{299, false}}) {
        // The first case buys the rifle, so ownership is cleared for the second one to start from
        // an unowned rifle.
        Prefs::SetInt(Constants::IndexedKey(Constants::KEY_WEAPON_PURCHASED, 1), 0);
        header_->TotalCoins(c.coins);
        store_->notEnoughCoinsCanvas->SetActive(false);
        store_->gunPurchasedCanvas->SetActive(false);
        // No frame runs inside the loop, so the buttons have to be brought in line with the
        // cleared ownership by hand.
        store_->RefreshButtons();
        store_->BuyClicked();
        EXPECT_TRUE(store_->buyCanvas->IsActiveSelf());
        store_->BuyYesClicked();
        EXPECT_FALSE(store_->buyCanvas->IsActiveSelf());
        EXPECT_EQ(Owned(1), c.bought ? 1 : 0) << c.coins;
        EXPECT_EQ(header_->TotalCoins(), c.bought ? 0 : c.coins);
        // The header's balance and the stored coins must agree after a purchase and after a
        // refusal.
        EXPECT_EQ(Prefs::GetInt(Constants::coins, -1), c.bought ? 0 : c.coins);
        EXPECT_EQ(store_->gunPurchasedCanvas->IsActiveSelf(), c.bought);
        EXPECT_EQ(store_->notEnoughCoinsCanvas->IsActiveSelf(), !c.bought);
        EXPECT_EQ(Buttons(), c.bought ? "-E--" : "B--P") << "bought, not equipped";
        EXPECT_EQ(store_->equipedWeaponIndex, 0);
    }
}

TEST_F(StoreTest, DialogsCloseWithTheClickEffect) {
    Open();
    store_->BuyClicked();
    store_->BuyNoClicked();
    EXPECT_FALSE(store_->buyCanvas->IsActiveSelf());
    // Both dialogs are opened directly, so closing them is tested without a purchase.
    store_->notEnoughCoinsCanvas->SetActive(true);
    store_->gunPurchasedCanvas->SetActive(true);
    TakeClick();
    store_->OkNotEnoughCoinsClicked();
    EXPECT_TRUE(TakeClick());
    store_->OkPurchasedGunClicked();
    EXPECT_TRUE(TakeClick());
    EXPECT_FALSE(store_->notEnoughCoinsCanvas->IsActiveSelf());
    EXPECT_FALSE(store_->gunPurchasedCanvas->IsActiveSelf());
}

TEST_F(StoreTest, EquippingStoresTheRifleAndHandsItsNumberToTheNextLevel) {
    // Ownership is stored before the store opens, so rifle 2 offers Equip without being bought.
    Prefs::SetInt(Constants::IndexedKey(Constants::KEY_WEAPON_PURCHASED, 2), 1);
    Open();
    Forward();
    Forward();
    EXPECT_EQ(Buttons(), "-E--");
    store_->EquipButtonAction();
    EXPECT_EQ(Prefs::GetInt(Constants::KEY_EQUIPED_WEAPON, -1), 2);
    // Prefs keeps the store index, 2, while the session gets a number one higher, 3. Code that
    // passes one to the other has to convert.
    EXPECT_EQ(SessionManager::Get().currentSelectedGunIndex, 3);
    EXPECT_EQ(store_->equipedWeaponIndex, 2);
    EXPECT_EQ(Buttons(), "--D-");
    Back();
    Back();
    EXPECT_EQ(Buttons(), "-E--") << "rifle 0 is owned but no longer equipped";
}

TEST_F(StoreTest, StoredEquippedRifleIsReadOnceAndTheShownRifleSurvivesReopening) {
    Prefs::SetInt(Constants::KEY_EQUIPED_WEAPON, 1);
    Prefs::SetInt(Constants::IndexedKey(Constants::KEY_WEAPON_PURCHASED, 1), 1);
    Open();
    // The store opens on rifle 0 even though rifle 1 is the equipped one, so the button offers to
    // equip rifle 0.
    EXPECT_EQ(Buttons(), "-E--");
    Forward();
    Forward();
    // Hiding and showing the root again must keep index 2 rather than return to rifle 0.
    root_->SetActive(false);
    Open();
    EXPECT_EQ(store_->currentWeaponIndex, 2);
    EXPECT_EQ(Displays(), std::vector<int>{2});
    Back();
    EXPECT_EQ(Buttons(), "--D-");
}

TEST_F(StoreTest, ButtonsAreReportedByIndexToTheScreenManager) {
    std::vector<int> raised;
    // Declared after the vector and so destroyed before it, which means the connection's lifetime
    // ends while the list its handler writes to still exists.
    ScopedConnection connection =
        Store::onSTbuttonclick.Add([&raised](int index) { raised.push_back(index); });
    store_->buttonClick(2);
    store_->buttonClick(0);
    EXPECT_EQ(raised, (std::vector<int>{2, 0}));
}

TEST_F(StoreTest, BrokenSceneValuesAreReportedAndWorkedAround) {
    // With two prices for four rifles only indices 0 and 1 are usable, so the second Forward below
    // must stop at 1.
    store_->gunsCost = {0, 300};
    Open();
    EXPECT_TRUE(Log::Contains(
        "Store at 'Store': the rifle lists differ in length (4 displays, 4 panels, 4 highlights, "
        "2 prices); only the first 2 can be shown"));
    Forward();
    Forward();
    EXPECT_EQ(store_->currentWeaponIndex, 1);

    store_->nextBackWeapon(nullptr);
    EXPECT_TRUE(Log::Contains("Store at 'Store': nextBackWeapon was given no button; nothing changes"));
    EXPECT_EQ(store_->currentWeaponIndex, 1);

    scene().Destroy(header_->GetSceneObject());
    engine_.StepFrames(1);
    // Without a header there is no balance to compare with the price, so the purchase must leave
    // rifle 1 unowned.
    store_->BuyYesClicked();
    EXPECT_TRUE(Log::Contains("Store at 'Store': no header holds the coin balance; the purchase is refused"));
    EXPECT_EQ(Owned(1), 0);
}

TEST_F(StoreTest, ARifleGrantedWhileItIsShownSwapsBuyForEquipAndIsNeverChargedFor) {
    Open();
    Forward();
    ASSERT_EQ(Buttons(), "B--P");
    header_->TotalCoins(1500);
    Prefs::SetInt(Constants::IndexedKey(Constants::KEY_WEAPON_PURCHASED, 1), 1);  // the daily bonus's rifle
    // The grant was written straight to Prefs without telling the store, so the buttons can only
    // change if the store looks at ownership again during the frame.
    engine_.StepFrames(1);
    EXPECT_EQ(Buttons(), "-E--") << "the buttons follow ownership while the rifle is shown";

    // A confirmation opened before the grant cannot charge either.
    store_->buyCanvas->SetActive(true);
    // Rifle 1 costs 300, so a wrongly accepted confirmation would leave 1200 coins instead of
    // 1500. BuyClicked must then not reopen the dialog for an owned rifle.
    store_->BuyYesClicked();
    store_->BuyClicked();
    EXPECT_FALSE(store_->buyCanvas->IsActiveSelf());
    EXPECT_FALSE(store_->gunPurchasedCanvas->IsActiveSelf());
    EXPECT_EQ(header_->TotalCoins(), 1500);
    EXPECT_EQ(Prefs::GetInt(Constants::coins, -1), 1500);
}

TEST_F(StoreTest, ABalanceThatANegativePriceWouldOverflowStopsAtTheLargestTotal) {
    // Subtracting a price of -5 adds 5 coins: INT_MAX - 2 + 5 would be 3 above the largest int, so
    // the balance has to stop at INT_MAX.
    store_->gunsCost[1] = -5;
    Open();
    Forward();
    header_->TotalCoins(INT_MAX - 2);
    store_->BuyYesClicked();
    EXPECT_EQ(header_->TotalCoins(), INT_MAX);
}

}  // namespace
}  // namespace platform
