// Registers the menu and loading scenes' own component types, and installs the rewarded videos' payment.
#include "audio/SoundManager.h"
#include "data/StoredNumbers.h"
#include "frontend/AboutUS.h"
#include "frontend/BackKey.h"
#include "frontend/CoinScript.h"
#include "frontend/DailyRewardsInterface.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/GameManager.h"
#include "frontend/HeaderFooter.h"
#include "frontend/LevelSelection.h"  // the screen manager's fields name the complete types
#include "frontend/LoadingScene.h"
#include "frontend/MainMenu.h"
#include "frontend/MySettings.h"
#include "frontend/RateUs.h"
#include "frontend/SceneLoadErrorPanel.h"
#include "frontend/Store.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/DovAdSdkHelper.h"

namespace {

using SingleSceneTemplate::BackKey;
using SingleSceneTemplate::GameManager;
using SingleSceneTemplate::MainMenu;

// Covers the menu scene's screen manager, its main screen, the back key router and the about page.
// Only members listed here can be reached by name; the rest stay plain C++.
void RegisterScreens(platform::TypeRegistry& registry) {
    registry.Register<GameManager>("GameManager")
        .Field("_mainMenuObj", &GameManager::_mainMenuObj)
        .Field("_mainMenuOverlay", &GameManager::_mainMenuOverlay)
        .Field("_levelSelectionObj", &GameManager::_levelSelectionObj)
        .Field("_storeObj", &GameManager::_storeObj)
        .Field("_gamePlayManagerObj", &GameManager::_gamePlayManagerObj)
        .Field("_screenSpecificHeader", &GameManager::_screenSpecificHeader)
        .Field("_screenSpecificFooter", &GameManager::_screenSpecificFooter)
        .Operation("ShowScreen", &GameManager::ShowScreen)
        .Operation("DisableAllSpecificScreenHeaderFooter",
                   &GameManager::DisableAllSpecificScreenHeaderFooter);
    // The public flag `once` is left out because it is run-time state that the menu sets and
    // clears itself, and the static event belongs to the class rather than to one object.
    registry.Register<MainMenu>("MainMenu")
        .Field("aboutUs", &MainMenu::aboutUs)
        .Field("rateUs", &MainMenu::rateUs)
        .Field("dailyBonusButton", &MainMenu::dailyBonusButton)
        .Field("isClear", &MainMenu::isClear)
        .Field("backKey", &MainMenu::backKey)
        .Operation("buttonClick", &MainMenu::buttonClick);
    // No operation is listed: MainMenu reaches this component through its backKey field and calls
    // OwnsKey directly.
    registry.Register<BackKey>("BackKey").Field("buttons", &BackKey::buttons);
    registry.Register<AboutUS>("AboutUS")
        .Operation("buttonClick", &AboutUS::buttonClick)
        .Operation("btnAction", &AboutUS::btnAction)
        .Operation("SetActive", &AboutUS::SetActive);
}

// Covers the panels and dialogs that open over the screens, along with the header that shows the
// totals.
void RegisterPanels(platform::TypeRegistry& registry) {
    // The slider operations take no argument and read the position through the matching field. A
    // slider bound to its operation but not assigned to its field therefore changes nothing.
    registry.Register<MySettings>("MySettings")
        .Field("musicSlider", &MySettings::musicSlider)
        .Field("soundSlider", &MySettings::soundSlider)
        .Field("qualitySlider", &MySettings::qualitySlider)
        .Operation("MusicSliderValueChanged", &MySettings::MusicSliderValueChanged)
        .Operation("SoundSliderValueChanged", &MySettings::SoundSliderValueChanged)
        .Operation("QualitySliderValueChanged", &MySettings::QualitySliderValueChanged)
        .Operation("CrossButtonClicked", &MySettings::CrossButtonClicked);
    // The private Close is not listed, since each of these three operations ends by calling it.
    registry.Register<RateUs>("RateUs")
        .Operation("RateUsClicked", &RateUs::RateUsClicked)
        .Operation("NotNowClicked", &RateUs::NotNowClicked)
        .Operation("NeverClicked", &RateUs::NeverClicked);
    // TotalCoins is not an operation here; the payment hook below calls it from C++ through
    // HeaderFooter::Instance.
    registry.Register<HeaderFooter>("HeaderFooter")
        .Field("coinsText", &HeaderFooter::coinsText)
        .Field("xpText", &HeaderFooter::xpText)
        .Field("settings", &HeaderFooter::settings)
        .Field("coinDialog", &HeaderFooter::coinDialog)
        .Operation("SettingsButtonClicked", &HeaderFooter::SettingsButtonClicked)
        .Operation("MoreCashButtonClicked", &HeaderFooter::MoreCashButtonClicked);
    registry.Register<CoinScript>("CoinScript")
        .Operation("CrossButtonClicked", &CoinScript::CrossButtonClicked);
    registry.Register<DailyRewardsInterface>("DailyRewardsInterface")
        .Field("calendar", &DailyRewardsInterface::calendar)
        .Field("panel", &DailyRewardsInterface::panel)
        .Field("claimButton", &DailyRewardsInterface::claimButton)
        .Field("claimLabel", &DailyRewardsInterface::claimLabel)
        .Field("message", &DailyRewardsInterface::message)
        .Field("todayMarks", &DailyRewardsInterface::todayMarks)
        .Field("claimedMarks", &DailyRewardsInterface::claimedMarks)
        .Field("panelReward", &DailyRewardsInterface::panelReward)
        .Field("textReward", &DailyRewardsInterface::textReward)
        .Field("imageReward", &DailyRewardsInterface::imageReward)
        .Operation("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize)
        .Operation("OpenPanel", &DailyRewardsInterface::OpenPanel)
        .Operation("ClaimButtonClicked", &DailyRewardsInterface::ClaimButtonClicked)
        .Operation("RewardPanelCloseClicked", &DailyRewardsInterface::RewardPanelCloseClicked)
        .Operation("CloseButtonClicked", &DailyRewardsInterface::CloseButtonClicked);
}

// The error panel is registered together with the loading scene because that scene's
// loadErrorPanel field refers to it. lastBgIndex is public but not listed, so it starts from its
// initial 0.
void RegisterLoading(platform::TypeRegistry& registry) {
    // LoadBackgrounds is called by name on the repeating timer.
    registry.Register<LoadingScene>("LoadingScene")
        .Field("LoadingImages", &LoadingScene::LoadingImages)
        .Field("progressBar", &LoadingScene::progressBar)
        .Field("loadErrorPanel", &LoadingScene::loadErrorPanel)
        .Operation("LoadBackgrounds", &LoadingScene::LoadBackgrounds)
        .Operation("ReturnToMenu", &LoadingScene::ReturnToMenu);
    // Show and IsShowing are left out: LoadingScene calls Show directly with the failed scene's
    // name and reason.
    registry.Register<SceneLoadErrorPanel>("SceneLoadErrorPanel")
        .Field("message", &SceneLoadErrorPanel::message)
        .Field("backButton", &SceneLoadErrorPanel::backButton);
}

// The advertising helper sits below the front end and the sound manager, so it is handed their parts here.
void InstallRewardHooks() {
    DovAdSdkHelper::hooks.playClick = [] { SoundManager::PlayFX(SoundManager::FX::ButtonClick); };
    // Adds the coins to the header's total and reports whether that happened. With a total of 500
    // and a reward of 100 the header is given 600; the saturating addition keeps a total near the
    // integer limit from wrapping round to a negative one.
    DovAdSdkHelper::hooks.payCoins = [](int coins) {
        // Looked up at each payment instead of captured when the hook is installed, because the
        // header is a scene component and may not exist at that time, or may be a different one
        // later.
        HeaderFooter* header = HeaderFooter::Instance.Get();
        if (header != nullptr) {
            header->TotalCoins(StoredNumbers::SaturatingAdd(header->TotalCoins(), coins));
        }
        // False tells the caller that no header was there and the coins were not added.
        return header != nullptr;
    };
}

}  // namespace

// The way in from other files for everything above. It must run before a scene that uses these
// types is loaded, and before the advertising helper needs its click sound or payment hook.
void RegisterMenuComponents() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    RegisterScreens(registry);
    RegisterPanels(registry);
    RegisterLoading(registry);
    // Installing the hooks only stores the two functions. The sound manager and the header are not
    // touched until a hook is called, so neither has to exist yet.
    InstallRewardHooks();
}
