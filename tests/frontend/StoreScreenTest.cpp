// The store screen's template: it builds into a running scene, its buttons reach their operations, and its
// prices let a player buy each recommended rifle in turn with the coins of the levels before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/EconomyManager.h"
#include "frontend/HeaderFooter.h"
#include "frontend/Store.h"
#include "platform/ui/Text.h"
#include "tests/frontend/LevelSelectionStoreFixture.h"

namespace platform {
namespace {

using SingleSceneTemplate::Constants;
using SingleSceneTemplate::EconomyManager;
using SingleSceneTemplate::Store;

constexpr const char* kRoot = "Canvas/Screens/Store";

class StoreScreenTest : public menu_screens::ScreenSceneFixture {
protected:
    Store& Screen() { return Get<Store>(kRoot); }
    void Click(const std::string& path) { Tap(std::string(kRoot) + "/" + path); }
    bool Showing(const std::string& path) { return At(std::string(kRoot) + "/" + path).IsActiveSelf(); }
    void Open() {
        At(kRoot).SetActive(true);
        engine_.StepFrames(1);
    }
};

TEST_F(StoreScreenTest, BuildsHiddenWithFourRiflesInEveryListAndNothingReported) {
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
    EXPECT_FALSE(At(kRoot).IsActiveSelf()) << "the screen manager shows it";
    const Store& store = Screen();
    for (const std::size_t size : {store._weaponsArray.size(), store._weaponInfo.size(),
                                   store._highlightedArr.size(), store.gunsCost.size()}) {
        EXPECT_EQ(size, 4u);
    }
    for (const bool set : {bool(store._buyButton), bool(store._equipButton), bool(store._equippedButton),
                           bool(store._costImage), bool(store._costText), bool(store.buyCanvas),
                           bool(store.notEnoughCoinsCanvas), bool(store.gunPurchasedCanvas)}) {
        EXPECT_TRUE(set);
    }
    EXPECT_EQ(At(std::string(kRoot) + "/PreviousArrow").GetTag(), Constants::TAG_BTN_STORE_PREV_WEPN);
    EXPECT_EQ(At(std::string(kRoot) + "/NextArrow").GetTag(), Constants::TAG_BTN_STORE_NEXT_WEPN);
}

TEST_F(StoreScreenTest, ButtonsBrowseBuyEquipAndReport) {
    HeaderFooter& header = scene().CreateObject("Header").AddComponent<HeaderFooter>();
    header.TotalCoins(1500);
    std::vector<int> raised;
    ScopedConnection connection =
        Store::onSTbuttonclick.Add([&raised](int index) { raised.push_back(index); });
    Open();
    EXPECT_TRUE(Showing("Equipped"));

    Click("NextArrow");
    EXPECT_EQ(Screen().currentWeaponIndex, 1);
    EXPECT_TRUE(Showing("Rifles/Rifle1"));
    EXPECT_EQ(Screen()._costText->text, "1500");
    Click("PreviousArrow");
    EXPECT_EQ(Screen().currentWeaponIndex, 0);
    Click("Thumbnails/Thumb3");
    EXPECT_EQ(Screen().currentWeaponIndex, 3);
    EXPECT_TRUE(Showing("Thumbnails/Thumb3/Highlight"));

    Click("Buy");
    Click("BuyDialog/Box/Yes");
    EXPECT_TRUE(Showing("NotEnoughCoins"));
    Click("NotEnoughCoins/Box/Ok");
    Click("Thumbnails/Thumb1");
    Click("Buy");
    EXPECT_TRUE(Showing("BuyDialog"));
    Click("BuyDialog/Box/No");
    EXPECT_FALSE(Showing("BuyDialog"));
    Click("Buy");
    Click("BuyDialog/Box/Yes");
    EXPECT_TRUE(Showing("Purchased"));
    EXPECT_EQ(header.TotalCoins(), 0);
    Click("Purchased/Box/Ok");
    Click("Equip");
    EXPECT_EQ(Prefs::GetInt(Constants::KEY_EQUIPED_WEAPON, -1), 1);
    EXPECT_TRUE(Showing("Equipped"));

    // The way back is the header's button of this screen, which the menu scene holds.
    Click("Play");
    EXPECT_EQ(raised, (std::vector<int>{0}));
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
}

// Each recommended rifle can be bought, one after the other, from the first-time coins of the levels before
// the first level that recommends it (level L pays 100 + 10 L):
//   weapon 2 (store index 1) from level 11: levels 0..10 pay 1650 >= 1500;
//   weapon 3 (store index 2) from level 18: levels 0..17 pay 3330 >= 1500 + 1600 = 3100;
//   weapon 4 (store index 3) from level 25: levels 0..24 pay 5500 >= 3100 + 2000 = 5100.
TEST_F(StoreScreenTest, EachRecommendedRifleIsAffordableFromTheLevelsBeforeIt) {
    const std::vector<int>& prices = Screen().gunsCost;
    ASSERT_EQ(prices.size(), 4u);
    EXPECT_EQ(prices[0], 0);
    int spent = 0;
    for (int index = 1; index < 4; ++index) {
        std::size_t firstLevel = 0;
        while (EconomyManager::_recommendedWeaponArr[firstLevel] < index + 1) {
            ++firstLevel;
        }
        int earned = 0;
        for (std::size_t level = 0; level < firstLevel; ++level) {
            earned += EconomyManager::_coinsArr[level];
        }
        spent += prices[static_cast<std::size_t>(index)];
        EXPECT_LE(spent, earned) << "store index " << index << " recommended from level " << firstLevel;
    }
    EXPECT_EQ(spent, 5100);
}

}  // namespace
}  // namespace platform
