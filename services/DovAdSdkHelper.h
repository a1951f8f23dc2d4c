// The game's single entry point to advertising and game services: interstitials, links, the services hooks
// and the rewarded-video offers with their payment.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"

// The static entry points serve callers that have no helper object (DovAdSdkHelper::ShowAd(2)); a scene that
// offers rewarded videos holds one helper component, whose offers are bound to WatchVideoButtonClicked.
class DovAdSdkHelper : public platform::Component {
public:
    // Asks the advertising service for the interstitial of `index` (1 home, 2 level end, 3 pause, 5 play).
    static void ShowAd(int index);
    // Open the rating page and the more-games page from the advertising service's configuration.
    static void RateApp();
    static void MoreApps();

    // Game-services hooks: no provider is connected, so they only leave a diagnostic record.
    static void ShowAchievements();
    static void ShowLeaderboards();
    static void UnlockAchievement(std::string_view Id);
    static void SubmitScore(std::string_view Id, int score);
    static void LogScreen(std::string_view log);

    // Reward kinds of WatchVideoButtonClicked.
    static constexpr int kCoinReward = 0;
    static constexpr int kLevelSkipReward = 1;
    static constexpr int kRewardCoins = 50;
    // The level skip is paid by the scene's component of this registered type, through this operation; a
    // scene without one pays no skip. Reached by name because the gameplay folder is built on this one.
    static constexpr const char* kGamePlayManagerType = "GamePlayManager";
    static constexpr const char* kLevelSkipOperation = "WatchVideoToSkipLevel";

    // The offer's click and the coin payment belong to folders built on this one (the sound manager, the
    // header bar's coin total), so the front end installs them at start-up. Unset, the click is silent and a
    // coin reward is logged as unpaid.
    struct Hooks {
        std::function<void()> playClick;
        std::function<bool(int coins)> payCoins;  // false when no one could take the coins
    };
    // NOTE: class-wide by design: installed once, for every helper of every scene.
    static Hooks hooks;

    int index = -1;     // the reward kind last requested; kept after a payout, -1 until the first request
    bool once = false;  // a level skip was just paid; cleared 10 seconds later

    // An offer's button: the click effect, remembers kind `i`, asks for a rewarded video.
    void WatchVideoButtonClicked(int i);
    // Attached to the advertising service's completed event while enabled.
    void RewardedVideoComplete();
    // Pays the remembered kind: 50 coins, or one level skip per 10 seconds; nothing for any other kind.
    void RewardUser();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SkipLevel();
    platform::Routine SignInCR();
    platform::Routine ClearOnceCR();
};
