// The screen manager: which screen and which header and footer entries show for each screen number, and
// where every screen's buttons lead.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/SessionManager.h"
#include "frontend/AboutUS.h"
#include "frontend/GameManager.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/Store.h"
#include "platform/core/Clock.h"
#include "platform/services/GameServices.h"
#include "tests/frontend/MenuFixture.h"

namespace platform {
namespace {

using SingleSceneTemplate::Constants;
using SingleSceneTemplate::GameManager;
using SingleSceneTemplate::LevelSelection;
using SingleSceneTemplate::MainMenu;
using SingleSceneTemplate::Store;

// Valid screen numbers run from 0 to 3; the fixture creates one header and one footer entry for
// each.
constexpr std::size_t kScreens = 4;

class GameManagerTest : public MenuFixture {
protected:
    GameManagerTest() {
        // The recorded service calls are static, so those of an earlier test are dropped before
        // this one compares the list.
        GameServices::Clear();
        // An empty loading scene whose loader reports success, so that a scene change can complete
        // and be checked by name.
        engine_.GetScenes().Register("LoadingScene", [](Scene&) { return true; });
    }

    // The menu scene's screens, all showing, and header and footer entries, all showing, as a scene file
    // might leave them; the manager is enabled by Start().
    void Build() {
        mainMenu_ = &Add<MainMenu>("MainMenu");
        overlay_ = &scene().CreateObject("MainMenuOverlay");
        levelSelection_ = &Add<LevelSelection>("LevelSelection");
        store_ = &Add<Store>("Store");
        header_ = &scene().CreateObject("HeaderSpecific");
        footer_ = &scene().CreateObject("FooterSpecific");
        // Children are created in screen order, so an entry's child index equals its screen
        // number. ActiveEntries relies on this.
        for (std::size_t i = 0; i < kScreens; ++i) {
            scene().CreateObject("Header" + std::to_string(i), &header_->GetTransform());
            scene().CreateObject("Footer" + std::to_string(i), &footer_->GetTransform());
        }
        // Created inactive so that the manager is not enabled before its references below are set;
        // Start() enables it, and a test can change the session or clock in between.
        SceneObject& object = AddInactive("GameManager");
        manager_ = &object.AddComponent<GameManager>();
        manager_->_mainMenuObj = mainMenu_;
        manager_->_mainMenuOverlay = overlay_;
        manager_->_levelSelectionObj = levelSelection_;
        manager_->_storeObj = store_;
        manager_->_screenSpecificHeader = &header_->GetTransform();
        manager_->_screenSpecificFooter = &footer_->GetTransform();
    }
    // Enables the manager and runs its first frame.
    void Start() {
        manager_->GetSceneObject().SetActive(true);
        engine_.StepFrames(1);
    }

    // The visibility of the four screen objects as one value; the defaulted comparison lets a
    // single check cover them all.
    struct Shown {
        bool mainMenu, overlay, levelSelection, store;
        bool operator==(const Shown&) const = default;
    };
    Shown Screens() const {
        return {mainMenu_->GetSceneObject().IsActiveSelf(), overlay_->IsActiveSelf(),
                levelSelection_->GetSceneObject().IsActiveSelf(), store_->GetSceneObject().IsActiveSelf()};
    }
    // The indices of the active children of a header or footer node.
    static std::vector<int> ActiveEntries(const SceneObject& node) {
        std::vector<int> active;
        for (std::size_t i = 0; i < node.GetTransform().GetChildCount(); ++i) {
            if (node.GetTransform().GetChild(i)->GetSceneObject().IsActiveSelf()) {
                active.push_back(static_cast<int>(i));
            }
        }
        return active;
    }
    // Returns a reference into the shared session, so a test can assign the number that
    // ShowScreen() then reads.
    static int& ScreenNo() { return SessionManager::Get().screenNo; }

    MainMenu* mainMenu_ = nullptr;
    SceneObject* overlay_ = nullptr;
    LevelSelection* levelSelection_ = nullptr;
    Store* store_ = nullptr;
    SceneObject* header_ = nullptr;
    SceneObject* footer_ = nullptr;
    GameManager* manager_ = nullptr;
};

// The visibility expected after switching to a screen. As everything shows beforehand, true can
// mean either switched on or left alone, while false means the switch hid the object.
struct ScreenCase {
    int screen;
    bool mainMenu, overlay, levelSelection, store;  // from all showing
};

class ShowScreenTest : public GameManagerTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ShowScreenTest, SwitchesOnlyItsObjectsAndShowsOnlyItsEntries) {
    const ScreenCase& c = GetParam();
    Build();
    Start();
    // Start() has already shown a screen and may have hidden some objects. Turning all four on
    // again gives each case the same starting point, so whatever is hidden afterwards was hidden
    // by the call under test.
    mainMenu_->GetSceneObject().SetActive(true);
    overlay_->SetActive(true);
    levelSelection_->GetSceneObject().SetActive(true);
    store_->GetSceneObject().SetActive(true);
    ScreenNo() = c.screen;
    manager_->ShowScreen();
    EXPECT_EQ(Screens(), (Shown{c.mainMenu, c.overlay, c.levelSelection, c.store}));
    EXPECT_EQ(ActiveEntries(*header_), std::vector<int>{c.screen});
    EXPECT_EQ(ActiveEntries(*footer_), std::vector<int>{c.screen});
}

INSTANTIATE_TEST_SUITE_P(Screens, ShowScreenTest,
                         testing::Values(ScreenCase{0, true, true, false, true},
                                         ScreenCase{1, false, false, true, false},
                                         ScreenCase{2, true, true, false, true},
                                         // The about page leaves the main menu showing.
                                         ScreenCase{3, true, true, true, true}),
                         [](const testing::TestParamInfo<ScreenCase>& tested) {
                             return "Screen" + std::to_string(tested.param.screen);
                         });

TEST_F(GameManagerTest, StartsOnTheStoredScreenWithTimeRunningAndTheMenuMusic) {
    Build();
    // Sets up the opposite of what is expected: loading music on, time stopped, and a screen other
    // than 0. The checks therefore cannot pass on leftover defaults.
    SoundManager::SetMusic(SoundManager::Music::Loading, SoundManager::MusicState::Play);
    Time::SetScale(0.0f);
    ScreenNo() = 1;
    manager_->GetSceneObject().SetActive(true);
    EXPECT_FALSE(sound_->loading->IsPlaying()) << "the loading music stops when the manager is created";
    // Stopping the loading music is checked before this frame, right after activation; the time
    // scale, menu music and screen are checked only after it.
    engine_.StepFrames(1);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_TRUE(sound_->mainMenu->IsPlaying());
    EXPECT_EQ(Screens(), (Shown{false, false, true, false}));
    EXPECT_EQ(ActiveEntries(*header_), std::vector<int>{1});
    EXPECT_EQ(ActiveEntries(*footer_), std::vector<int>{1});
}

TEST_F(GameManagerTest, ScreenNumberOutsideTheTableChangesNothing) {
    Build();
    Start();
    const Shown before = Screens();
    // -1 and 4 are the nearest numbers outside 0 to 3. Start() left entry 0 showing, and it must
    // still be the only one after each call.
    for (int screen : {-1, 4}) {
        ScreenNo() = screen;
        manager_->ShowScreen();
        EXPECT_EQ(Screens(), before) << screen;
        EXPECT_EQ(ActiveEntries(*header_), std::vector<int>{0}) << screen;
        EXPECT_EQ(ActiveEntries(*footer_), std::vector<int>{0}) << screen;
    }
}

TEST_F(GameManagerTest, MainMenuButtonsLeadToTheirScreensAndHooks) {
    Build();
    Start();
    // Raising the event stands in for a button press. From the main menu, index 1 leads to the
    // about page (screen 3), 2 and 3 call the game services, and 0 leads to the level selection
    // (screen 1).
    MainMenu::onMMbuttonclick.Raise(1);
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(ScreenNo(), 3);
    EXPECT_EQ(ActiveEntries(*header_), std::vector<int>{3});
    MainMenu::onMMbuttonclick.Raise(2);
    MainMenu::onMMbuttonclick.Raise(3);
    EXPECT_EQ(GameServices::Calls(),
              (std::vector<GameServiceCall>{{"ShowAchievements", {}}, {"ShowLeaderboards", {}}}));
    MainMenu::onMMbuttonclick.Raise(0);
    EXPECT_EQ(ScreenNo(), 1);
    EXPECT_EQ(Screens(), (Shown{false, false, true, false}));
}

TEST_F(GameManagerTest, EveryReportClicksEvenWithAnUnknownIndex) {
    Build();
    Start();
    Clicked();
    // Each index lies outside what that screen's other tests use: 0 to 3 for the main menu, 0 to 2
    // for the level selection and the store, 0 and 1 for the about page. The click comes
    // regardless, but no screen, service, browser or advert call may follow.
    MainMenu::onMMbuttonclick.Raise(4);
    EXPECT_TRUE(Clicked());
    LevelSelection::onLSbuttonclick.Raise(3);
    EXPECT_TRUE(Clicked());
    Store::onSTbuttonclick.Raise(-1);
    EXPECT_TRUE(Clicked());
    AboutUS::onAUbuttonclick.Raise(2);
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(ScreenNo(), 0);
    EXPECT_TRUE(GameServices::Calls().empty());
    EXPECT_TRUE(Browser::OpenedAddresses().empty());
    EXPECT_TRUE(ads_->Calls().empty());
}

TEST_F(GameManagerTest, PlayFromTheLevelSelectionShowsPlacementFiveThenLoads) {
    Build();
    Start();
    LevelSelection::onLSbuttonclick.Raise(0);
    // The advert request and the target scene are both in place as soon as the report returns; the
    // loading scene becomes current by the end of the next frame.
    EXPECT_EQ(ads_->Calls(), (std::vector<AdCall>{{"ShowInterstitial", "5"}}));
    EXPECT_EQ(SessionManager::Get().loadingSceneIndex, Constants::SceneNameEnum::GamePlayScene);
    engine_.StepFrames(1);
    EXPECT_EQ(engine_.GetScenes().CurrentName(), "LoadingScene");
}

TEST_F(GameManagerTest, PlayFromTheStoreLoadsWithoutAnAdvert) {
    Build();
    Start();
    Store::onSTbuttonclick.Raise(0);
    // The store's play button takes the same path to the loading scene as the level selection's,
    // except that no interstitial is requested.
    EXPECT_TRUE(ads_->Calls().empty());
    EXPECT_EQ(SessionManager::Get().loadingSceneIndex, Constants::SceneNameEnum::GamePlayScene);
    engine_.StepFrames(1);
    EXPECT_EQ(engine_.GetScenes().CurrentName(), "LoadingScene");
}

TEST_F(GameManagerTest, LevelSelectionAndStoreMoveBetweenScreens) {
    Build();
    Start();
    // The screen goes from 0 to 2, stays at 2 for the store's index 1, then returns to 0. The last
    // report comes from the level selection while the store is current, so reports are handled
    // whichever screen is showing.
    LevelSelection::onLSbuttonclick.Raise(1);
    EXPECT_EQ(ScreenNo(), 2);
    Store::onSTbuttonclick.Raise(1);
    EXPECT_EQ(ScreenNo(), 2);
    LevelSelection::onLSbuttonclick.Raise(2);
    EXPECT_EQ(ScreenNo(), 0);
    EXPECT_EQ(Screens(), (Shown{true, true, false, true})) << "the main menu leaves the store as it was";
}

TEST_F(GameManagerTest, BackFromTheStoreAlwaysReturnsToTheLevelSelection) {
    Build();
    Start();
    ScreenNo() = 2;  // reached without passing the level selection
    manager_->ShowScreen();
    Store::onSTbuttonclick.Raise(2);
    EXPECT_EQ(ScreenNo(), 1);
    EXPECT_EQ(Screens(), (Shown{false, false, true, false}));
}

TEST_F(GameManagerTest, AboutPageOpensMoreGamesAndGoesBack) {
    Build();
    Start();
    MainMenu::onMMbuttonclick.Raise(1);
    AboutUS::onAUbuttonclick.Raise(0);
    // Compared with the address the ads object gives, so the test does not depend on the link's
    // text.
    EXPECT_EQ(Browser::OpenedAddresses(), std::vector<std::string>{ads_->MoreGamesAddress()});
    AboutUS::onAUbuttonclick.Raise(1);
    EXPECT_EQ(ScreenNo(), 0);
    EXPECT_EQ(ActiveEntries(*header_), std::vector<int>{0});
}

TEST_F(GameManagerTest, ReportsAreIgnoredWhileTheManagerIsDisabled) {
    Build();
    Start();
    // The report events are static and shared by all screens, so a disabled manager must take its
    // handlers off all four. Enabling it again must add each just once: a second handler would act
    // twice on one press.
    manager_->SetEnabled(false);
    EXPECT_FALSE(MainMenu::onMMbuttonclick.HasSubscribers());
    EXPECT_FALSE(LevelSelection::onLSbuttonclick.HasSubscribers());
    EXPECT_FALSE(Store::onSTbuttonclick.HasSubscribers());
    EXPECT_FALSE(AboutUS::onAUbuttonclick.HasSubscribers());
    manager_->SetEnabled(true);
    MainMenu::onMMbuttonclick.Raise(1);
    EXPECT_EQ(ScreenNo(), 3) << "enabled again, it handles each report once";
    EXPECT_EQ(MainMenu::onMMbuttonclick.SubscriberCount(), 1u);
}

TEST_F(GameManagerTest, DestroyedWhileEnabledItLeavesNoHandlerOnTheScreensReports) {
    Build();
    Start();
    // Destroyed without being disabled first. The static events outlive the manager, and a handler
    // left on one of them would run on an object that no longer exists.
    scene().Destroy(manager_->GetSceneObject());
    engine_.StepFrames(1);
    EXPECT_FALSE(MainMenu::onMMbuttonclick.HasSubscribers());
    EXPECT_FALSE(LevelSelection::onLSbuttonclick.HasSubscribers());
    EXPECT_FALSE(Store::onSTbuttonclick.HasSubscribers());
    EXPECT_FALSE(AboutUS::onAUbuttonclick.HasSubscribers());
}

}  // namespace
}  // namespace platform
