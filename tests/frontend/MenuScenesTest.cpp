// The content's loading and menu scenes: they load without errors, start the game from the loading scene
// into the menu, and their buttons and fields reach the components they are meant to.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/AudioRegistration.h"
#include "data/SessionManager.h"
#include "frontend/DailyRewardsInterface.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/GameManager.h"
#include "frontend/HeaderFooter.h"
#include "frontend/LevelSelection.h"
#include "frontend/LoadingScene.h"
#include "frontend/MainMenu.h"
#include "frontend/MySettings.h"
#include "frontend/SceneLoadErrorPanel.h"
#include "frontend/Store.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/audio/Audio.h"
#include "platform/calendar/CalendarRegistration.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "platform/video/Mp4Duration.h"
#include "platform/video/VideoPlayer.h"
#include "services/ServicesRegistration.h"
#include "tests/frontend/MenuFixture.h"
#include "tests/frontend/SessionRestore.h"

namespace platform {
namespace {

// One button's first bindings, as a player pressing it needs them.
struct Binding {
    std::string button;     // path of the button
    std::string target;     // path of the object whose component is called
    std::string component;  // registered type of that component
    std::string operation;
    // An empty Value means the binding carries no argument.
    Value argument;
};

// Runs the real loading and menu scenes in the headless engine of MenuFixture. A test loads a
// scene, reaches its objects by path through At() and Get(), presses buttons with Click() and
// looks at what is shown, stored or logged. The paths are the hierarchy in the content, so
// renaming or moving an object there breaks the tests that name it.
class MenuScenesTest : public MenuFixture {
protected:
    MenuScenesTest() {
        // Types are registered before any scene is loaded: the content names its components, and
        // ExpectBinding() looks those names up again.
        Audio::RegisterTypes();
        RegisterUiComponents();
        RegisterAnimationComponents();
        RegisterCalendarComponents();
        RegisterAudioComponents();
        RegisterServicesComponents();
        RegisterFrontendComponents();
        // The fallback supplies scenes that no test has registered; a test's own Register(), as
        // for GamePlayScene, takes precedence.
        SceneFiles::InstallFallback(engine_.GetScenes());
    }
    // Derived destructors run first, so the scene and its components go while the engine and the
    // fixture's services still exist.
    ~MenuScenesTest() override { engine_.GetScenes().UnloadCurrent(); }

    // Loads the content's scene `name` and runs its first frame.
    void Load(const std::string& name) {
        // A failed ASSERT here leaves Load() but not the calling test, which then goes on in
        // whatever scene is current.
        ASSERT_TRUE(engine_.GetScenes().Load(name));
        engine_.StepFrames(2);
        ASSERT_EQ(engine_.GetScenes().CurrentName(), name);
    }
    // Returning the texts rather than a flag lets a failed comparison with an empty vector print
    // them. The log was cleared by MenuFixture, so this covers the whole test so far.
    static std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const LogLine& line : Log::Lines()) {
            if (line.level == LogLevel::Error) {
                errors.push_back(line.text);
            }
        }
        return errors;
    }
    // A missing path fails the test and yields a new object named after it, so the caller still
    // has a reference to work with and the remaining checks run.
    SceneObject& At(const std::string& path) {
        SceneObject* object = scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? *object : scene().CreateObject("missing " + path);
    }
    // Unlike At(), this can return null, after recording the failure, which is why ExpectBinding()
    // asserts on the button before reading its listeners.
    template <typename T>
    T* Get(const std::string& path) {
        T* component = At(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return component;
    }
    // Compares the first listener of a button; further listeners are ignored. The asserts return
    // from this function only, so a broken button does not keep the loop over a binding table from
    // checking the next one.
    void ExpectBinding(const Binding& binding) {
        const Button* button = Get<Button>(binding.button);
        ASSERT_NE(button, nullptr);
        const auto& bound = button->onClick.bound;
        ASSERT_FALSE(bound.empty()) << binding.button;
        const Listener& first = bound.front();
        ASSERT_TRUE(first.target) << binding.button;
        EXPECT_EQ(first.target->GetSceneObject().GetPath(), binding.target) << binding.button;
        EXPECT_EQ(TypeRegistry::Get().NameOf(*first.target), binding.component) << binding.button;
        EXPECT_EQ(first.operation, binding.operation) << binding.button;
        EXPECT_EQ(first.argument, binding.argument) << binding.button;
    }
    // An empty reference becomes "none", which fails a path comparison readably instead of being
    // dereferenced.
    static std::string Path(const Ref<SceneObject>& object) { return object ? object->GetPath() : "none"; }
    template <typename T>
    static std::string Path(const Ref<T>& component) {
        return component ? component->GetSceneObject().GetPath() : "none";
    }
    // Needs the object and its parents to be active, so a dialog left active under a hidden screen
    // counts as hidden.
    static bool Shown(SceneObject& object) { return object.IsActiveInHierarchy(); }
};

// Follows the first launch through its stages: the splash for its own length, then the loading
// images for kHoldSeconds, then the menu. The session is not touched here, while the two loading
// tests below clear isFirstLaunch.
TEST_F(MenuScenesTest, LoadingSceneStartsTheGameIntoTheMenu) {
    VideoPlayer video(engine_);  // headless, the content's splash plays for the length its header gives
    Load("LoadingScene");
    EXPECT_TRUE(video.IsPlaying()) << "a first visit opens with the splash";
    std::string error;
    // The length is read from the video itself, so a new splash needs no change here; the extra
    // 0.1 seconds steps past its end.
    const std::optional<double> splash =
        ReadMp4Duration(ContentPath::Resolve(LoadingScene::kSplashVideo), error);
    ASSERT_TRUE(splash) << error;
    engine_.StepSeconds(static_cast<float>(*splash) + 0.1f);
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    const LoadingScene* loading = Get<LoadingScene>("LoadingScene");
    ASSERT_NE(loading, nullptr);
    ASSERT_GE(loading->LoadingImages.size(), 3u);
    for (const Ref<Image>& image : loading->LoadingImages) {
        ASSERT_TRUE(image);
        EXPECT_TRUE(Shown(image->GetSceneObject())) << image->GetSceneObject().GetPath();
    }
    EXPECT_EQ(Get<Text>("Canvas/Loading")->text, "LOADING...");
    EXPECT_EQ(Path(SoundManager::Instance->loading), "SoundManager/LoadingMusic");

    // Half a second beyond the hold leaves frames for the scene change itself.
    engine_.StepSeconds(LoadingScene::kHoldSeconds + 0.5f);
    EXPECT_EQ(engine_.GetScenes().CurrentName(), "MainMenu");
    EXPECT_TRUE(Log::Contains("Loading complete"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(MenuScenesTest, LoadingSceneNamesATargetThatCannotLoadAndLeadsBackToTheMenu) {
    const SessionRestore restore;
    // Clearing the first-launch flag skips the splash, so the target is tried within a few frames.
    // The session outlives a test, hence the restore object above.
    SessionManager::Get().isFirstLaunch = false;
    SessionManager::Get().loadingSceneIndex = SingleSceneTemplate::Constants::SceneNameEnum::GamePlayScene;
    // The loader reports its reason through error and returns false. Both the quoted scene name
    // and this reason must reach the panel's message; the misspelt key is part of the sample.
    engine_.GetScenes().Register("GamePlayScene", [](Scene&, std::string& error) {
        error = "levels/GamePlayScene.json: /objects/4: unknown key 'postion'";
        return false;
    });
    Load("LoadingScene");
    engine_.StepFrames(3);
    ASSERT_TRUE(Shown(At("Canvas/LoadError")));
    const std::string message = Get<Text>("Canvas/LoadError/Window/Message")->text;
    EXPECT_NE(message.find("'GamePlayScene'"), std::string::npos) << message;
    EXPECT_NE(message.find("unknown key 'postion'"), std::string::npos) << message;
    EXPECT_EQ(Path(Get<LoadingScene>("LoadingScene")->loadErrorPanel), "Canvas/LoadError");
    ExpectBinding({"Canvas/LoadError/Window/Back", "LoadingScene", "LoadingScene", "ReturnToMenu", {}});
    ASSERT_TRUE(Shown(At("Canvas/LoadError/Window/Back")));

    Get<Button>("Canvas/LoadError/Window/Back")->Click();
    engine_.StepFrames(2);
    EXPECT_EQ(engine_.GetScenes().CurrentName(), "MainMenu");
    EXPECT_TRUE(Shown(At("Canvas/Screens/MainMenu")));
}

TEST_F(MenuScenesTest, TheBackKeyLeavesTheLoadErrorPanelForTheMenu) {
    const SessionRestore restore;
    EventSystem events(engine_);
    InputSystem input(engine_);
    SessionManager::Get().isFirstLaunch = false;
    SessionManager::Get().loadingSceneIndex = SingleSceneTemplate::Constants::SceneNameEnum::GamePlayScene;
    // This loader gives no reason, and the panel has to open all the same.
    engine_.GetScenes().Register("GamePlayScene", [](Scene&) { return false; });
    Load("LoadingScene");
    engine_.StepFrames(3);
    ASSERT_TRUE(Shown(At("Canvas/LoadError/Window/Back")));
    input.KeyDown("Escape");
    input.KeyUp("Escape");
    engine_.StepFrames(2);
    EXPECT_EQ(engine_.GetScenes().CurrentName(), "MainMenu");
}

// Checks the references and the visible parts of a freshly loaded menu without pressing anything,
// so a failure here points at the content's wiring rather than at a button's behaviour.
TEST_F(MenuScenesTest, MenuSceneOpensOnTheMainMenuWithItsPartsWired) {
    Load("MainMenu");
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    const auto* manager = Get<SingleSceneTemplate::GameManager>("Managers/GameManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Path(manager->_mainMenuObj), "Canvas/Screens/MainMenu");
    EXPECT_EQ(Path(manager->_mainMenuOverlay), "Canvas/Screens/MainMenuOverlay");
    EXPECT_EQ(Path(manager->_levelSelectionObj), "Canvas/Screens/LevelSelection");
    EXPECT_EQ(Path(manager->_storeObj), "Canvas/Screens/Store");
    ASSERT_TRUE(manager->_screenSpecificHeader);
    ASSERT_TRUE(manager->_screenSpecificFooter);
    // The header's four are MainMenu, LevelSelection, Store and AboutUs, as the paths in these
    // tests show.
    EXPECT_EQ(manager->_screenSpecificHeader->GetChildCount(), 4u);
    EXPECT_EQ(manager->_screenSpecificFooter->GetChildCount(), 4u);

    EXPECT_TRUE(Shown(At("Canvas/Screens/MainMenu")));
    EXPECT_TRUE(Shown(At("Canvas/Screens/MainMenuOverlay")));
    EXPECT_FALSE(Shown(At("Canvas/Screens/LevelSelection")));
    EXPECT_FALSE(Shown(At("Canvas/Screens/Store")));
    EXPECT_FALSE(Shown(At("Canvas/Screens/AboutUs")));
    EXPECT_TRUE(Shown(At("Canvas/Header/Specific/MainMenu")));
    EXPECT_FALSE(Shown(At("Canvas/Header/Specific/LevelSelection")));
    // The store begins empty, so no earlier answer to the consent question is found; the same
    // emptiness gives the coins text "0" below.
    EXPECT_TRUE(Shown(At("Canvas/Dialogs/Consent/Dialog"))) << "a fresh install asks for consent";

    const HeaderFooter* header = HeaderFooter::Instance.Get();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->coinsText->text, "0");
    EXPECT_EQ(Path(header->settings), "Canvas/Dialogs/Settings");
    EXPECT_EQ(Path(header->coinDialog), "Canvas/Dialogs/CoinOffer");

    const auto* settings = Get<MySettings>("Canvas/Dialogs/Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->musicSlider && settings->soundSlider && settings->qualitySlider);
    EXPECT_EQ(settings->qualitySlider->onValueChanged.bound.front().operation, "QualitySliderValueChanged");

    const auto* bonus = Get<DailyRewardsInterface>("Canvas/Dialogs/DailyBonus");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(Path(bonus->calendar), "Managers/DailyRewardCalendar");
    EXPECT_TRUE(bonus->panel && bonus->claimButton && bonus->panelReward && bonus->textReward &&
                bonus->imageReward);
    const std::vector<DailyRewardEntry>& days = bonus->calendar->days;
    // Seven entries, of which the first three amounts are pinned; the 150 of day one is what
    // PlayerWalksTheMenuScreensAndBack claims.
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days[0].reward, 150);
    EXPECT_EQ(days[1].reward, 300);
    EXPECT_EQ(days[2].reward, 450);
}

TEST_F(MenuScenesTest, MenuButtonsAreBoundToTheirOperations) {
    Load("MainMenu");
    const std::string menu = "Canvas/Screens/MainMenu";
    const std::string about = "Canvas/Screens/AboutUs";
    const std::string header = "Canvas/Header";
    // Operations such as buttonClick serve several buttons, and the number is the component's own:
    // 2 is Back for the level selection and the store, while 2 on the main menu is Achievements
    // and Back on the about page is 1. Nothing is pressed here; just the stored bindings are
    // compared.
    const std::vector<Binding> bindings = {
        {menu + "/Play", menu, "MainMenu", "buttonClick", 0},
        {menu + "/About", menu, "MainMenu", "buttonClick", 1},
        {menu + "/Achievements", menu, "MainMenu", "buttonClick", 2},
        {menu + "/Leaderboards", menu, "MainMenu", "buttonClick", 3},
        {menu + "/DailyBonus", "Canvas/Dialogs/DailyBonus", "DailyRewardsInterface", "OpenPanel", {}},
        {about + "/Friends", about, "AboutUS", "btnAction", 0},
        {about + "/Posts", about, "AboutUS", "btnAction", 1},
        {about + "/Photos", about, "AboutUS", "btnAction", 2},
        {about + "/Videos", about, "AboutUS", "btnAction", 3},
        {about + "/Privacy", about, "AboutUS", "btnAction", 4},
        {about + "/MoreGames", about, "AboutUS", "buttonClick", 0},
        {header + "/Settings", header, "HeaderFooter", "SettingsButtonClicked", {}},
        {header + "/MoreCoins", header, "HeaderFooter", "MoreCashButtonClicked", {}},
        {header + "/Specific/LevelSelection/Back", "Canvas/Screens/LevelSelection", "LevelSelection",
         "buttonClick", 2},
        {header + "/Specific/Store/Back", "Canvas/Screens/Store", "Store", "buttonClick", 2},
        {header + "/Specific/AboutUs/Back", about, "AboutUS", "buttonClick", 1},
        {"Canvas/Dialogs/Settings/Window/Close",
         "Canvas/Dialogs/Settings",
         "MySettings",
         "CrossButtonClicked",
         {}},
        {"Canvas/Dialogs/RateUs/Window/Rate", "Canvas/Dialogs/RateUs", "RateUs", "RateUsClicked", {}},
        {"Canvas/Dialogs/RateUs/Window/Later", "Canvas/Dialogs/RateUs", "RateUs", "NotNowClicked", {}},
        {"Canvas/Dialogs/RateUs/Window/Never", "Canvas/Dialogs/RateUs", "RateUs", "NeverClicked", {}},
        {"Canvas/Dialogs/DailyBonus/Panel/Window/Claim",
         "Canvas/Dialogs/DailyBonus",
         "DailyRewardsInterface",
         "ClaimButtonClicked",
         {}},
        {"Canvas/Dialogs/Consent/Dialog/Window/Accept", "Canvas/Dialogs/Consent", "ConsentScript", "Yes", {}},
        {"Canvas/Dialogs/Consent/Dialog/Window/Refuse", "Canvas/Dialogs/Consent", "ConsentScript", "No", {}},
        {"Canvas/Dialogs/CoinOffer/Window/WatchVideo", "Managers/DovAdSdkHelper", "DovAdSdkHelper",
         "WatchVideoButtonClicked", 0},
        {"Canvas/Dialogs/CoinOffer/Window/Close",
         "Canvas/Dialogs/CoinOffer",
         "CoinScript",
         "CrossButtonClicked",
         {}},
    };
    for (const Binding& binding : bindings) {
        ExpectBinding(binding);
    }
}

// Sets a quarter value on the three sliders and checks the layout that follows. On a track 400
// wide the fill must run from the left edge for 100, with the handle's centre at that same 100.
TEST_F(MenuScenesTest, SettingsSlidersShowTheirValueWithFillAndHandleAcrossTheTrack) {
    Load("MainMenu");
    Get<Button>("Canvas/Dialogs/Consent/Dialog/Window/Accept")->Click();
    Get<Button>("Canvas/Header/Settings")->Click();
    for (const char* name : {"Music", "Effects", "Quality"}) {
        SCOPED_TRACE(name);
        auto* slider = Get<Slider>(std::string("Canvas/Dialogs/Settings/Window/") + name);
        ASSERT_NE(slider, nullptr);
        ASSERT_TRUE(slider->fillRect && slider->handleRect);
        slider->SetValue(0.25f);
        const Rect fill = slider->fillRect->GetScreenRect();
        const Rect handle = slider->handleRect->GetScreenRect();
        const Rect area = slider->fillRect->GetParentRect()->GetScreenRect();
        EXPECT_GT(fill.size.y, 0.0f) << "the fill has the track's height";
        EXPECT_EQ(fill.size.y, area.size.y);
        EXPECT_GT(handle.size.y, fill.size.y) << "the handle stands out of the track";
        EXPECT_FLOAT_EQ(fill.min.x, area.min.x);
        EXPECT_FLOAT_EQ(fill.size.x, area.size.x * 0.25f);
        EXPECT_FLOAT_EQ(handle.Center().x, fill.Max().x) << "the handle sits at the value";
    }
}

// No frame is stepped between a Click() and its checks, so the screens, their header parts and the
// dialogs have to change within the click itself.
TEST_F(MenuScenesTest, PlayerWalksTheMenuScreensAndBack) {
    Load("MainMenu");
    Get<Button>("Canvas/Dialogs/Consent/Dialog/Window/Accept")->Click();
    Get<Button>("Canvas/Screens/MainMenu/Play")->Click();
    EXPECT_TRUE(Shown(At("Canvas/Screens/LevelSelection")));
    EXPECT_FALSE(Shown(At("Canvas/Screens/MainMenu")));
    EXPECT_TRUE(Shown(At("Canvas/Header/Specific/LevelSelection")));
    Get<Button>("Canvas/Header/Specific/LevelSelection/Back")->Click();
    EXPECT_TRUE(Shown(At("Canvas/Screens/MainMenu")));

    Get<Button>("Canvas/Screens/MainMenu/About")->Click();
    EXPECT_TRUE(Shown(At("Canvas/Screens/AboutUs")));
    EXPECT_TRUE(Shown(At("Canvas/Header/Specific/AboutUs")));
    Get<Button>("Canvas/Header/Specific/AboutUs/Back")->Click();
    EXPECT_FALSE(Shown(At("Canvas/Screens/AboutUs")));
    EXPECT_TRUE(Shown(At("Canvas/Header/Specific/MainMenu")));

    Get<Button>("Canvas/Header/Settings")->Click();
    EXPECT_TRUE(Shown(At("Canvas/Dialogs/Settings")));
    Get<Button>("Canvas/Dialogs/Settings/Window/Close")->Click();
    EXPECT_FALSE(Shown(At("Canvas/Dialogs/Settings")));

    Get<Button>("Canvas/Screens/MainMenu/DailyBonus")->Click();
    Get<Button>("Canvas/Dialogs/DailyBonus/Panel/Window/Claim")->Click();
    EXPECT_EQ(HeaderFooter::Instance->TotalCoins(), 150);
    EXPECT_EQ(Get<Text>("Canvas/Dialogs/DailyBonus/RewardPanel/Window/Text")->text, "You got 150 Coins!");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The menu scene as a player with a keyboard meets it: the game's own bindings and the pointer's routing, so
// a dialog under another does not take the key.
class MenuBackKeyTest : public MenuScenesTest {
protected:
    // The session outlives the scene: the menu opens on its main screen whatever a test before walked to.
    MenuBackKeyTest() {
        // Must come before Load(), which opens the screen the session names. events_ and input_
        // are already built at this point, as members are initialised before the body.
        SessionManager::Get().screenNo = 0;
        Load("MainMenu");
        // The consent dialog of an empty store is answered first, so that the tests start with no
        // dialog over the menu.
        Get<Button>("Canvas/Dialogs/Consent/Dialog/Window/Accept")->Click();
    }
    // Puts the shared session back for the tests that follow; the members go next, and the base
    // destructor unloads the scene after them.
    ~MenuBackKeyTest() override { SessionManager::Get().screenNo = 0; }

    // A quick tap, down and up within one frame.
    void TapBack() {
        input_.KeyDown("Escape");
        input_.KeyUp("Escape");
        // Two frames let the press be handled and would also show the same press being taken again
        // by the screen it uncovered.
        engine_.StepFrames(2);
    }

    EventSystem events_{engine_};
    InputSystem input_{engine_};
};

// Four taps in all: store to level selection, level selection to main menu, about page to main
// menu, and a last one with nothing open, which is the one that asks for the advert.
TEST_F(MenuBackKeyTest, EachTapGoesBackOneScreenAndTheMainMenuKeepsItsExitAdvert) {
    Get<Button>("Canvas/Screens/MainMenu/Play")->Click();
    Get<Button>("Canvas/Footer/Specific/LevelSelection/ToStore")->Click();
    ASSERT_TRUE(Shown(At("Canvas/Screens/Store")));
    TapBack();
    EXPECT_TRUE(Shown(At("Canvas/Screens/LevelSelection")));
    EXPECT_FALSE(Shown(At("Canvas/Screens/Store")));
    TapBack();
    EXPECT_TRUE(Shown(At("Canvas/Screens/MainMenu")));
    EXPECT_EQ(ExitAds(), 0) << "the press that went back asks for no advert";

    Get<Button>("Canvas/Screens/MainMenu/About")->Click();
    TapBack();
    EXPECT_FALSE(Shown(At("Canvas/Screens/AboutUs")));
    EXPECT_EQ(ExitAds(), 0);

    TapBack();
    EXPECT_EQ(ExitAds(), 1) << "nothing left to go back to";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Claiming puts the reward panel over the bonus panel, so two taps are needed; settings and the
// coin offer take one each. Four taps pass and, as each had a dialog to close, none reaches the
// exit advert.
TEST_F(MenuBackKeyTest, ATapClosesOnlyTheTopDialog) {
    Get<Button>("Canvas/Screens/MainMenu/DailyBonus")->Click();
    Get<Button>("Canvas/Dialogs/DailyBonus/Panel/Window/Claim")->Click();
    ASSERT_TRUE(Shown(At("Canvas/Dialogs/DailyBonus/RewardPanel")));
    TapBack();
    EXPECT_FALSE(Shown(At("Canvas/Dialogs/DailyBonus/RewardPanel")));
    EXPECT_TRUE(Shown(At("Canvas/Dialogs/DailyBonus/Panel"))) << "one dialog a tap";
    TapBack();
    EXPECT_FALSE(Shown(At("Canvas/Dialogs/DailyBonus/Panel")));

    Get<Button>("Canvas/Header/Settings")->Click();
    TapBack();
    EXPECT_FALSE(Shown(At("Canvas/Dialogs/Settings")));
    Get<Button>("Canvas/Header/MoreCoins")->Click();
    TapBack();
    EXPECT_FALSE(Shown(At("Canvas/Dialogs/CoinOffer")));
    EXPECT_TRUE(Shown(At("Canvas/Screens/MainMenu")));
    EXPECT_EQ(ExitAds(), 0);
}

TEST_F(MenuBackKeyTest, TheScreensDialogsCloseBeforeTheScreenGoesBack) {
    Get<Button>("Canvas/Screens/MainMenu/Play")->Click();
    auto* selection = Get<SingleSceneTemplate::LevelSelection>("Canvas/Screens/LevelSelection");
    ASSERT_NE(selection, nullptr);
    // The dialogs are switched on directly instead of through play, so closing them depends on
    // their being visible and not on how they were opened.
    for (const Ref<SceneObject>& dialog :
         {selection->levelLocked, selection->chapterLocked, selection->recommendedGun}) {
        SCOPED_TRACE(Path(dialog));
        dialog->SetActive(true);
        TapBack();
        EXPECT_FALSE(Shown(*dialog));
        EXPECT_TRUE(Shown(At("Canvas/Screens/LevelSelection")));
    }
    Get<Button>("Canvas/Footer/Specific/LevelSelection/ToStore")->Click();
    Get<Button>("Canvas/Screens/Store/NextArrow")->Click();
    Get<Button>("Canvas/Screens/Store/Buy")->Click();
    ASSERT_TRUE(Shown(At("Canvas/Screens/Store/BuyDialog")));
    TapBack();
    EXPECT_FALSE(Shown(At("Canvas/Screens/Store/BuyDialog")));
    EXPECT_TRUE(Shown(At("Canvas/Screens/Store")));
}

// BackKeyTest shows a held key asking about once per second; 2.5 seconds would bring several
// requests if the press were not tied to the dialog it closed.
TEST_F(MenuBackKeyTest, AHeldKeyGoesBackOnceAndAsksForNoAdvertWhileHeld) {
    Get<Button>("Canvas/Header/Settings")->Click();
    input_.KeyDown("Escape");
    engine_.StepSeconds(2.5f);
    EXPECT_FALSE(Shown(At("Canvas/Dialogs/Settings")));
    EXPECT_EQ(ExitAds(), 0) << "the press belonged to the dialog";
    input_.KeyUp("Escape");
    // A frame with the key up separates the two presses, so the KeyDown() that follows counts as a
    // new one.
    engine_.StepFrames(1);
    input_.KeyDown("Escape");
    engine_.StepFrames(1);
    EXPECT_EQ(ExitAds(), 1) << "a new press on the bare main menu";
}

}  // namespace
}  // namespace platform
