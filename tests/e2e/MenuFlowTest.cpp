// The menu scene as a player meets it, driven through the automation interface on the real content.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/store/PrefsStore.h"
#include "platform/video/Mp4Duration.h"
#include "tests/e2e/AutomationClient.h"

namespace e2e {
namespace {

using nlohmann::json;

constexpr const char* kMainMenu = "Canvas/Screens/MainMenu";
constexpr const char* kLevelSelection = "Canvas/Screens/LevelSelection";
constexpr const char* kStore = "Canvas/Screens/Store";
// The directory macro is joined to the file name by literal concatenation, so it must expand to a
// string literal. The fresh-install test also looks for this exact path in the game's log.
constexpr const char* kSplash = SNIPER_CONTENT_DIR "/video/DovSplash.mp4";

// Headless, the first loading screen opens with the content's splash for the length its header gives, and
// the loading wait starts after it.
double SplashSeconds() {
    std::string error;
    // An expectation that does not abort is used because gtest's fatal assertions need a void
    // function. An unreadable header is recorded as a failure and the length then counts as 0.
    const std::optional<double> seconds = platform::ReadMp4Duration(kSplash, error);
    EXPECT_TRUE(seconds) << kSplash << ": " << error;
    return seconds.value_or(0.0);
}

// Each test gets its own folder and game process. The game is started by Boot rather than in SetUp
// because the two loading-scene tests start it themselves, to look at the scene before the menu is
// reached.
class MenuFlowTest : public testing::Test {
protected:
    // Starts a game on a data folder prepared with `coins` (none: a fresh install) and waits for the menu,
    // accepting the consent dialog of a first launch.
    void Boot(std::optional<int> coins = std::nullopt) {
        if (coins) {
            // The balance has to be stored and flushed before the client below starts on the same
            // folder, so that the game finds it at launch.
            auto store = platform::PrefsStore::Open(folder_ / "progress.db");
            store->SetInt("Coins", *coins);
            store->Flush();
        }
        game_ = std::make_unique<AutomationClient>(folder_);
        // The 10 seconds cover the loading wait of at least 9 seconds with a margin. On a wrong
        // scene the assertion leaves Boot before the click on a dialog that would not be there.
        ASSERT_EQ(game_->StepAndScene(SplashSeconds() + 10.0), "MainMenu");
        Click("Canvas/Dialogs/Consent/Dialog/Window/Accept");
    }
    void Click(const std::string& path) { game_->Ok({{"cmd", "click"}, {"path", path}}); }
    // A reply without the field counts as not showing.
    bool IsShowing(const std::string& path) {
        return game_->Ok({{"cmd", "get"}, {"path", path}}).value("activeInHierarchy", false);
    }
    json Prefs() { return game_->Ok({{"cmd", "prefs"}})["prefs"]; }
    // A missing key reads as the fallback, so a stored 0 and no entry look alike here. A test that
    // must tell them apart asks Prefs().contains instead.
    int Pref(const char* key, int fallback = 0) { return Prefs().value(key, fallback); }
    std::string Label(const std::string& path) {
        // The JSON value is converted to std::string on return, which throws if the field holds
        // anything but a string.
        return game_->Ok({{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})["value"];
    }
    json AdCalls() { return game_->Ok({{"cmd", "ads"}})["calls"]; }
    void OpenLevelSelection() { Click(std::string(kMainMenu) + "/Play"); }
    // Must start from the main menu. The way leads through the level selection, and the Escape
    // test relies on that when it walks back.
    void OpenStore() {
        OpenLevelSelection();
        Click("Canvas/Footer/Specific/LevelSelection/ToStore");
    }

    std::filesystem::path folder_ = FreshFolder("sniper-menu");
    std::unique_ptr<AutomationClient> game_;

    ~MenuFlowTest() override {
        // Members are destroyed only after this body, so the game is ended explicitly before the
        // folder it runs on is deleted.
        game_.reset();
        std::filesystem::remove_all(folder_);
    }
};

TEST_F(MenuFlowTest, FreshInstallReachesTheMainMenuAfterTheLoadingWait) {
    game_ = std::make_unique<AutomationClient>(folder_);
    EXPECT_EQ(game_->Ok({{"cmd", "scene"}})["scene"], "LoadingScene");
    const double splash = SplashSeconds();
    // Stops 0.1 seconds before the splash ends; the next step of 0.2 seconds crosses the end by
    // 0.1.
    const json during = game_->Ok({{"cmd", "step"}, {"seconds", splash - 0.1}});
    EXPECT_EQ(game_->StepAndScene(0.2), "LoadingScene");
    // A step of zero seconds only reads the clock.
    const json after = game_->Ok({{"cmd", "step"}, {"seconds", 0.0}});
    EXPECT_LT(during.value("time", 0.0), 0.1) << "game time stands still while the splash plays";
    EXPECT_GT(after.value("time", 0.0), during.value("time", 0.0)) << "and moves once it ended";
    // Counted from the splash's end this is 0.1 + 8.7 = 8.8 seconds, just short of 9; the next
    // step makes it 9.3.
    EXPECT_EQ(game_->StepAndScene(8.7), "LoadingScene") << "the loading screen stays at least 9 seconds";
    EXPECT_EQ(game_->StepAndScene(0.5), "MainMenu");
    const json lines = game_->Ok({{"cmd", "log"}})["lines"];
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("playing video ") + kSplash), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Loading complete"), lines.end());
    EXPECT_TRUE(IsShowing(kMainMenu));
    EXPECT_TRUE(IsShowing("Canvas/Dialogs/Consent/Dialog")) << "a first launch asks for consent";
    EXPECT_EQ(Label("Canvas/Header/Coins"), "0");
}

TEST_F(MenuFlowTest, ALoadWhileTheSplashPlaysIsRefusedForThatReasonAndWorksAfterIt) {
    game_ = std::make_unique<AutomationClient>(folder_);
    game_->Ok({{"cmd", "step"}, {"frames", 1}});  // the loading scene's first frame starts the splash
    // Send is used where a refusal is expected and its reply is examined. The default of true
    // below makes a reply without the field fail the test.
    const json refused = game_->Send({{"cmd", "load"}, {"scene", "MainMenu"}});
    EXPECT_FALSE(refused.value("ok", true));
    EXPECT_NE(refused.value("error", "").find("while the splash video plays"), std::string::npos)
        << refused.dump();
    game_->Ok({{"cmd", "step"}, {"seconds", SplashSeconds() + 0.1}});
    EXPECT_EQ(game_->Ok({{"cmd", "load"}, {"scene", "MainMenu"}})["scene"], "MainMenu");
}

TEST_F(MenuFlowTest, TheThirdShowingOfTheMainMenuOpensTheRatingPrompt) {
    Boot();
    // Boot gave the first showing. Each pass checks that the prompt is still absent and then
    // returns to the menu, so the passes make showings 2 and 3 and the prompt is due only after
    // the loop.
    for (int showing = 2; showing <= 3; ++showing) {
        EXPECT_FALSE(IsShowing("Canvas/Dialogs/RateUs")) << "before showing " << showing;
        OpenLevelSelection();
        Click("Canvas/Header/Specific/LevelSelection/Back");
    }
    EXPECT_TRUE(IsShowing("Canvas/Dialogs/RateUs"));
    Click("Canvas/Dialogs/RateUs/Window/Never");
    EXPECT_EQ(Pref("RateUs"), 1);
}

TEST_F(MenuFlowTest, ACompletedCoinVideoPaysExactlyFiftyCoins) {
    Boot();
    Click("Canvas/Header/MoreCoins");
    Click("Canvas/Dialogs/CoinOffer/Window/WatchVideo");
    game_->Ok({{"cmd", "reward"}});
    EXPECT_EQ(Pref("Coins"), 50);
    EXPECT_EQ(Label("Canvas/Header/Coins"), "50");
    // The balance is read again after the refused reward, since a refusal alone would not prove
    // that nothing was paid.
    EXPECT_FALSE(game_->Send({{"cmd", "reward"}}).value("ok", true)) << "one video pays once";
    EXPECT_EQ(Pref("Coins"), 50);
}

TEST_F(MenuFlowTest, ACoinVideoOnTheLargestBalanceKeepsTheLargestBalance) {
    // Adding 50 to the largest int would overflow, so the sum has to stop at the limit, in the
    // stored value and in the header alike.
    Boot(std::numeric_limits<int>::max());
    Click("Canvas/Header/MoreCoins");
    Click("Canvas/Dialogs/CoinOffer/Window/WatchVideo");
    game_->Ok({{"cmd", "reward"}});
    EXPECT_EQ(Pref("Coins"), std::numeric_limits<int>::max());
    EXPECT_EQ(Label("Canvas/Header/Coins"), std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(MenuFlowTest, BuyingARifleWithTooFewCoinsStoresNothing) {
    Boot(100);
    OpenStore();
    Click(std::string(kStore) + "/NextArrow");
    Click(std::string(kStore) + "/Buy");
    Click(std::string(kStore) + "/BuyDialog/Box/Yes");
    EXPECT_TRUE(IsShowing(std::string(kStore) + "/NotEnoughCoins"));
    EXPECT_EQ(Pref("Coins"), 100);
    // Asks for the key itself, because Pref would answer 0 for a rifle stored as not bought too.
    EXPECT_FALSE(Prefs().contains("KEY_WEAPON_PURCHASED1"));
}

TEST_F(MenuFlowTest, BuyingAndEquippingARifleSetsTheRifleNumberForTheNextLevel) {
    Boot(2000);
    OpenStore();
    Click(std::string(kStore) + "/NextArrow");
    // The price is read from the tag before buying, so the test follows the content's price as
    // long as it is at most 2000 and shown in plain digits.
    const int price = std::stoi(Label(std::string(kStore) + "/PriceTag/Amount"));
    Click(std::string(kStore) + "/Buy");
    Click(std::string(kStore) + "/BuyDialog/Box/Yes");
    EXPECT_TRUE(IsShowing(std::string(kStore) + "/Purchased"));
    Click(std::string(kStore) + "/Purchased/Box/Ok");
    EXPECT_EQ(Pref("KEY_WEAPON_PURCHASED1"), 1);
    EXPECT_EQ(Pref("Coins"), 2000 - price);
    Click(std::string(kStore) + "/Equip");
    EXPECT_EQ(Pref("equiepdWeapon"), 1);
    // The stored index counts rifles from 0 and the session's number from 1, so the second rifle
    // is 1 in the one and 2 in the other.
    EXPECT_EQ(game_->Ok({{"cmd", "session"}})["currentSelectedGunIndex"], 2);
}

TEST_F(MenuFlowTest, ALockedLevelOffersAVideoThatUnlocksTheNextLevel) {
    Boot();
    OpenLevelSelection();
    Click(std::string(kLevelSelection) + "/Levels/Grid1/Level3");
    EXPECT_TRUE(IsShowing(std::string(kLevelSelection) + "/LevelLocked"));
    Click(std::string(kLevelSelection) + "/LevelLocked/Box/WatchVideo");
    game_->Ok({{"cmd", "reward"}});
    // On a fresh install the count is 0 and Level1 is open. One video raises it to 1, although
    // Level3 was clicked.
    EXPECT_EQ(Pref("LevelsUnlocked"), 1) << "the level after the last unlocked one, not the clicked one";
    EXPECT_FALSE(IsShowing(std::string(kLevelSelection) + "/LevelLocked"));
}

TEST_F(MenuFlowTest, DailyRewardsOnConsecutiveDaysPayCoinsAndThenARifle) {
    Boot();
    const char* days[] = {"2026-12-01T10:00:00", "2026-12-02T10:00:00", "2026-12-03T10:00:00",
                          "2026-12-04T10:00:00"};
    // Running totals: the days pay 150, 300 and 450 coins, and the fourth adds none because its
    // reward is the rifle.
    const int coinsAfter[] = {150, 450, 900, 900};
    for (int day = 0; day < 4; ++day) {
        // The clock is moved before the claim, one day at a time, and both panels are closed again
        // so that the next pass can start from the main menu's button.
        game_->Ok({{"cmd", "clock"}, {"now", days[day]}});
        Click(std::string(kMainMenu) + "/DailyBonus");
        Click("Canvas/Dialogs/DailyBonus/Panel/Window/Claim");
        EXPECT_TRUE(IsShowing("Canvas/Dialogs/DailyBonus/RewardPanel")) << "day " << day + 1;
        Click("Canvas/Dialogs/DailyBonus/RewardPanel/Window/Ok");
        Click("Canvas/Dialogs/DailyBonus/Panel/Window/Close");
        EXPECT_EQ(Pref("Coins"), coinsAfter[day]) << "day " << day + 1;
    }
    EXPECT_EQ(Pref("KEY_WEAPON_PURCHASED1"), 1) << "day 4 grants the first rifle not yet owned";
}

TEST_F(MenuFlowTest, PlayFromTheLevelSelectionShowsPlacementFiveAndLoadsTheGameThroughTheLoadingScene) {
    Boot();
    OpenLevelSelection();
    Click(std::string(kLevelSelection) + "/Levels/Grid1/Level1");
    Click(std::string(kLevelSelection) + "/Play");
    const json calls = AdCalls();
    // Other advert calls may stand in the list, so one matching entry is enough. The placement is
    // recorded as text, hence "5" and not a number.
    const bool placementFive = std::any_of(calls.begin(), calls.end(), [](const json& call) {
        return call["name"] == "ShowInterstitial" && call["argument"] == "5";
    });
    EXPECT_TRUE(placementFive) << calls.dump();
    EXPECT_EQ(game_->Ok({{"cmd", "scene"}})["scene"], "LoadingScene");
    const json session = game_->Ok({{"cmd", "session"}});
    EXPECT_EQ(session["loadingSceneIndex"], "GamePlayScene");
    // The session counts levels from 0, so the button Level1 gives 0.
    EXPECT_EQ(session["currentLevelNumber"], 0);
}

TEST_F(MenuFlowTest, QuickTapsOfEscapeCloseTheDialogAndWalkBackToTheMainMenu) {
    Boot();
    const auto tap = [this] {
        game_->Ok({{"cmd", "key"}, {"name", "Escape"}, {"state", "tap"}});
        // One frame after each tap lets the game handle it before the next check or tap.
        game_->Ok({{"cmd", "step"}, {"frames", 1}});
    };
    // This stacks the main menu, the level selection, the store and the settings dialog; each tap
    // below takes one layer off.
    OpenStore();
    Click("Canvas/Header/Settings");
    tap();
    EXPECT_FALSE(IsShowing("Canvas/Dialogs/Settings"));
    EXPECT_TRUE(IsShowing(kStore));
    tap();
    EXPECT_TRUE(IsShowing(kLevelSelection));
    tap();
    EXPECT_TRUE(IsShowing(kMainMenu));
    // Checked before the last tap, so that the advert found afterwards can only come from Escape
    // on the main menu itself.
    EXPECT_EQ(AdCalls().dump().find("ShowExitAd"), std::string::npos);
    tap();
    EXPECT_NE(AdCalls().dump().find("ShowExitAd"), std::string::npos)
        << "the main menu keeps its exit advert";
}

}  // namespace
}  // namespace e2e
