/*
 * Turns the button reports of four screens into screen changes, level loads and service calls. The
 * reports arrive through class-wide events, which are attached only while this component is
 * enabled. A screen change goes through GoTo, which writes the session's screen number before
 * ShowScreen reads it back, switches the screens and swaps the header and footer panels. Starting
 * a level leaves the scene instead, by way of the loading scene.
 */
#include "frontend/GameManager.h"

#include <cstddef>
#include <type_traits>

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "data/SessionManager.h"
#include "frontend/AboutUS.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/Store.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "services/DovAdSdkHelper.h"

namespace SingleSceneTemplate {
namespace {

// These values are also child positions under the header and footer nodes, so renumbering them
// means reordering those children too.
enum Screen { kMainMenu = 0, kLevelSelection = 1, kStore = 2, kAboutPage = 3 };

constexpr int kPlayPlacement = 5;  // the interstitial shown when the level selection starts a level

// A scene object is switched directly, a component through the object it sits on. The choice has
// to be made with if constexpr, because a plain if would need both calls to compile for every T.
template <typename T>
void SetShown(const platform::Ref<T>& screen, bool shown) {
    if (!screen) {
        return;
    }
    if constexpr (std::is_same_v<T, platform::SceneObject>) {
        screen->SetActive(shown);
    } else {
        screen->GetSceneObject().SetActive(shown);
    }
}

void SetChildrenActive(const platform::Ref<platform::Transform>& node, bool active) {
    if (!node) {
        return;
    }
    // Only the children are switched, not the node itself, so ShowChild can turn a single one back
    // on afterwards.
    for (platform::Transform* child : node->GetChildren()) {
        child->GetSceneObject().SetActive(active);
    }
}

// A negative index becomes a huge number in the cast and fails the count test, so -1 is skipped
// just like an index past the end.
void ShowChild(const platform::Ref<platform::Transform>& node, int index) {
    if (node && static_cast<std::size_t>(index) < node->GetChildCount()) {
        node->GetChild(static_cast<std::size_t>(index))->GetSceneObject().SetActive(true);
    }
}

void Click() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
}

}  // namespace

void GameManager::OnCreate() {
    SoundManager::SetMusic(SoundManager::Music::Loading, SoundManager::MusicState::Stop);
}

void GameManager::OnEnable() {
    MainMenu::onMMbuttonclick.Add(this, &GameManager::MainMenu_onMMbuttonclick);
    LevelSelection::onLSbuttonclick.Add(this, &GameManager::LevelSelection_onLSbuttonclick);
    Store::onSTbuttonclick.Add(this, &GameManager::Store_onSTbuttonclick);
    AboutUS::onAUbuttonclick.Add(this, &GameManager::AboutUS_onAUbuttonclick);
}

// Mirrors OnEnable pair by pair. The events are static and outlive this component, so a handler
// left attached would still be called after the menu is disabled.
void GameManager::OnDisable() {
    MainMenu::onMMbuttonclick.Remove(this, &GameManager::MainMenu_onMMbuttonclick);
    LevelSelection::onLSbuttonclick.Remove(this, &GameManager::LevelSelection_onLSbuttonclick);
    Store::onSTbuttonclick.Remove(this, &GameManager::Store_onSTbuttonclick);
    AboutUS::onAUbuttonclick.Remove(this, &GameManager::AboutUS_onAUbuttonclick);
}

void GameManager::OnFirstFrame() {
    platform::Time::SetScale(1.0f);
    SoundManager::SetMusic(SoundManager::Music::MainMenu, SoundManager::MusicState::Play);
    ShowScreen();
}

void GameManager::ShowScreen() {
    const int screen = SessionManager::Get().screenNo;
    switch (screen) {
        // The store is not touched here: its handler leads back only to the level selection, and
        // that case hides it.
        case kMainMenu:
            SetShown(_levelSelectionObj, false);
            SetShown(_mainMenuObj, true);
            SetShown(_mainMenuOverlay, true);
            break;
        case kLevelSelection:
            SetShown(_mainMenuObj, false);
            SetShown(_mainMenuOverlay, false);
            SetShown(_storeObj, false);
            SetShown(_levelSelectionObj, true);
            break;
        case kStore:
            SetShown(_levelSelectionObj, false);
            SetShown(_storeObj, true);
            break;
        // Switches no screen, but breaks rather than returns so that the header and footer panels
        // still change.
        case kAboutPage:
            break;
        default:
            return;
    }
    ShowSpecific(screen);
}

// Everything goes off first, so at most one panel per node stays on: screen 2 leaves only child 2
// showing in each.
void GameManager::ShowSpecific(int screen) {
    DisableAllSpecificScreenHeaderFooter();
    ShowChild(_screenSpecificHeader, screen);
    ShowChild(_screenSpecificFooter, screen);
}

void GameManager::DisableAllSpecificScreenHeaderFooter() {
    SetChildrenActive(_screenSpecificHeader, false);
    SetChildrenActive(_screenSpecificFooter, false);
}

void GameManager::GoTo(int screen) {
    SessionManager::Get().screenNo = screen;
    ShowScreen();
}

// The session is told the gameplay scene while the scene loaded here is the loading scene, so the
// target must be stored before the load is requested.
void GameManager::StartLevel() {
    SessionManager::Get().loadingSceneIndex = Constants::SceneNameEnum::GamePlayScene;
    platform::Engine::Current().GetScenes().Load(
        Constants::SceneName(Constants::SceneNameEnum::LoadingScene));
}

void GameManager::MainMenu_onMMbuttonclick(int index) {
    Click();
    switch (index) {
        case 0:
            GoTo(kLevelSelection);
            break;
        case 1:
            GoTo(kAboutPage);
            break;
        case 2:
            DovAdSdkHelper::ShowAchievements();
            break;
        case 3:
            DovAdSdkHelper::ShowLeaderboards();
            break;
        default:
            break;
    }
}

void GameManager::LevelSelection_onLSbuttonclick(int index) {
    Click();
    switch (index) {
        case 0:
            // The level start follows as soon as this call returns; no result of the ad is looked
            // at.
            DovAdSdkHelper::ShowAd(kPlayPlacement);
            StartLevel();
            break;
        case 1:
            GoTo(kStore);
            break;
        case 2:
            GoTo(kMainMenu);
            break;
        default:
            break;
    }
}

void GameManager::Store_onSTbuttonclick(int index) {
    Click();
    switch (index) {
        // Play from the store starts the level without the interstitial that the level selection
        // shows.
        case 0:
            StartLevel();
            break;
        case 1:
            GoTo(kStore);
            break;
        case 2:
            GoTo(kLevelSelection);
            break;
        default:
            break;
    }
}

void GameManager::AboutUS_onAUbuttonclick(int index) {
    Click();
    switch (index) {
        case 0:
            DovAdSdkHelper::MoreApps();
            break;
        case 1:
            GoTo(kMainMenu);
            break;
        default:
            break;
    }
}

}  // namespace SingleSceneTemplate
