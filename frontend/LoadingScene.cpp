/*
 * Drives the loading screen with two routines that share load_, menu_ and hold_started_. The first
 * frame starts LoadCR, which begins loading the target with activation held back, waits out the
 * fixed time and then lets the scene take over. If the target fails, LoadFailedCR prepares the
 * menu the same way and fills the error panel, and ReturnToMenu later releases that menu.
 * Meanwhile OnFrame turns the time since hold_started_ into the progress bar, and a repeating
 * timer swaps the backgrounds.
 */
#include "frontend/LoadingScene.h"

#include <string>

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "data/SessionManager.h"
#include "frontend/SceneLoadErrorPanel.h"
#include "platform/core/Clock.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"

using SingleSceneTemplate::Constants;

namespace {

constexpr float kFadedOut = 0.0f;
// Above 1 on purpose: the picture is fully shown halfway through its fade, as the loading screen always did.
constexpr float kFadedIn = 2.0f;

// False when there is no player or playback does not start, in which case LoadCR goes straight on
// to the music and the load.
bool PlaySplash() {
    platform::VideoPlayer* player = platform::VideoPlayer::Current();
    return player != nullptr &&
           player->PlayFullScreen(platform::ContentPath::Resolve(LoadingScene::kSplashVideo), true);
}

}  // namespace

void LoadingScene::OnFirstFrame() {
    // The progress bar is measured in game time, so a time scale left at zero by an earlier scene
    // would freeze it.
    platform::Time::SetScale(1.0f);
    bool splashPlaying = false;
    SessionManager& session = SessionManager::Get();
    if (session.isFirstLaunch) {
        splashPlaying = PlaySplash();
        // Cleared whether or not the splash played, so a failed attempt is not repeated at the
        // next loading screen.
        session.isFirstLaunch = false;
    }
    StartRoutine(LoadCR(splashPlaying), "LoadCR");
}

platform::Routine LoadingScene::LoadCR(bool splashPlaying) {
    if (splashPlaying) {
        co_await platform::NextFrame{};
    }
    SoundManager::SetMusic(SoundManager::Music::Loading, SoundManager::MusicState::Play);

    const std::string sceneName(Constants::SceneName(SessionManager::Get().loadingSceneIndex));
    for (const platform::Ref<platform::Image>& image : LoadingImages) {
        if (image) {
            image->GetSceneObject().SetActive(true);
        }
    }
    InvokeRepeating("LoadBackgrounds", 0.0f, kBackgroundPeriod);
    load_ = platform::Engine::Current().GetScenes().LoadAsync(sceneName);
    // Set before the routine first suspends after the request, so the new scene cannot take over
    // ahead of the wait.
    load_->SetActivationAllowed(false);
    // The scene is prepared at the end of the frame that asked for it: a broken one shows at once, not
    // after the wait. An unknown name (the empty one included) has failed already.
    co_await platform::NextFrame{};
    if (load_->Failed()) {
        StartRoutine(LoadFailedCR(sceneName), "LoadFailedCR");
        co_return;
    }
    // Set only after the failure check, so the bar stays empty when the target cannot load.
    hold_started_ = platform::Time::Now();
    co_await platform::WaitForSeconds{kHoldSeconds};
    load_->SetActivationAllowed(true);
    platform::Log::Info("Loading complete");
}

platform::Routine LoadingScene::LoadFailedCR(std::string sceneName) {
    const std::string menuName(Constants::SceneName(Constants::SceneNameEnum::MainMenu));
    // When the target was the menu itself, a second attempt is pointless: menu_ stays null and the
    // panel gets no way back.
    if (sceneName != menuName) {
        menu_ = platform::Engine::Current().GetScenes().LoadAsync(menuName);
        menu_->SetActivationAllowed(false);
        co_await platform::NextFrame{};
    }
    const bool canGoBack = menu_ != nullptr && !menu_->Failed();
    std::string reason = load_->FailureReason();
    if (menu_ != nullptr && menu_->Failed()) {
        reason += "\nThe main menu cannot load either: " + menu_->FailureReason();
    }
    if (loadErrorPanel) {
        loadErrorPanel->Show(sceneName, reason, canGoBack);
    }
}

void LoadingScene::ReturnToMenu() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
    if (menu_ == nullptr || menu_->Failed()) {
        return;
    }
    // The session is updated before activation, so the menu scene finds screen 0 when it starts.
    SessionManager& session = SessionManager::Get();
    session.screenNo = 0;
    session.loadingSceneIndex = Constants::SceneNameEnum::MainMenu;
    menu_->SetActivationAllowed(true);
}

void LoadingScene::OnFrame() {
    if (!progressBar) {
        return;
    }
    // For example, 4.5 seconds into the wait gives 4.5 / 9 = 0.5, a half-filled bar.
    const float waited = hold_started_ < 0.0f ? 0.0f : platform::Time::Now() - hold_started_;
    progressBar->SetFillAmount(waited / kHoldSeconds);
}

void LoadingScene::LoadBackgrounds() {
    const int count = static_cast<int>(LoadingImages.size());
    if (count < 2) {
        return;
    }
    int next = lastBgIndex;
    // Draws again until the index differs from the last one. The check for two pictures above is
    // what lets this loop end, since a single picture has no other index to find.
    while (next == lastBgIndex) {
        next = platform::Random::Range(0, count);
    }
    const auto fade = [this](int index, float alpha) {
        if (const platform::Ref<platform::Image>& image = LoadingImages[static_cast<std::size_t>(index)]) {
            image->CrossFadeAlpha(alpha, kBackgroundPeriod, true);
        }
    };
    // With lastBgIndex 0 and a draw of 2, picture 2 fades out and picture 0 fades in; lastBgIndex
    // becomes 2, so picture 2 is the one to return at the next change.
    fade(next, kFadedOut);
    fade(lastBgIndex, kFadedIn);
    lastBgIndex = next;
}
