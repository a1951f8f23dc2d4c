/*
 * Passes static requests on to the advertising service, the browser or the diagnostic record, and
 * pays out rewarded videos. A payout takes two steps: WatchVideoButtonClicked stores the reward
 * kind in index and asks for the video, and the completed event later leads through
 * RewardedVideoComplete to RewardUser, which reads that kind. Coins go through an installed hook,
 * level skips through an operation looked up by name. The once flag holds back further skips until
 * ClearOnceCR clears it.
 */
#include "services/DovAdSdkHelper.h"

#include <string>

#include "platform/ads/Ads.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"

namespace {

constexpr float kSignInDelay = 5.0f;    // seconds after enabling
constexpr float kSkipCooldown = 10.0f;  // seconds in which a second skip video pays nothing

}  // namespace

DovAdSdkHelper::Hooks DovAdSdkHelper::hooks;

void DovAdSdkHelper::ShowAd(int index) {
    platform::Ads::Get().ShowInterstitial(index);
}

void DovAdSdkHelper::RateApp() {
    platform::Browser::Open(platform::Ads::Get().RatingPageAddress());
}

void DovAdSdkHelper::MoreApps() {
    platform::Browser::Open(platform::Ads::Get().MoreGamesAddress());
}

void DovAdSdkHelper::ShowAchievements() {
    platform::GameServices::Record("ShowAchievements");
}

void DovAdSdkHelper::ShowLeaderboards() {
    platform::GameServices::Record("ShowLeaderboards");
}

void DovAdSdkHelper::UnlockAchievement(std::string_view Id) {
    platform::GameServices::Record("UnlockAchievement", {std::string(Id)});
}

void DovAdSdkHelper::SubmitScore(std::string_view Id, int score) {
    platform::GameServices::Record("SubmitScore", {std::string(Id), std::to_string(score)});
}

void DovAdSdkHelper::LogScreen(std::string_view log) {
    platform::GameServices::Record("LogScreen", {std::string(log)});
}

void DovAdSdkHelper::OnEnable() {
    platform::Ads::Get().RewardedVideoCompleted().Add(this, &DovAdSdkHelper::RewardedVideoComplete);
    StartRoutine(SignInCR(), "SignInCR");
}

void DovAdSdkHelper::OnDisable() {
    // Names the same object and method as the Add in OnEnable; otherwise the event would keep
    // calling a disabled helper.
    platform::Ads::Get().RewardedVideoCompleted().Remove(this, &DovAdSdkHelper::RewardedVideoComplete);
}

platform::Routine DovAdSdkHelper::SignInCR() {
    co_await platform::WaitForSeconds{kSignInDelay};
    // The sign-in itself is the services hooks' business; only the moment is recorded.
    platform::Log::Info("SignIn GPCW");
}

void DovAdSdkHelper::WatchVideoButtonClicked(int i) {
    if (hooks.playClick) {
        hooks.playClick();
    }
    // Stored before the request, so the right kind is in place even if the video completes during
    // the call.
    index = i;
    platform::Ads::Get().ShowRewardedVideo();
}

void DovAdSdkHelper::RewardedVideoComplete() {
    RewardUser();
}

void DovAdSdkHelper::RewardUser() {
    switch (index) {
        case kCoinReward:
            // The hook is tested before it is called, since calling an empty std::function throws;
            // an unset hook and one that answers false end in the same log line.
            if (!hooks.payCoins || !hooks.payCoins(kRewardCoins)) {
                platform::Log::Error("rewarded video: nothing takes coins in scene '" +
                                     GetSceneObject().GetScene().GetName() + "', so " +
                                     std::to_string(kRewardCoins) + " coins are not paid");
            }
            break;
        case kLevelSkipReward:
            if (!once) {
                SkipLevel();
            }
            break;
        default:
            break;
    }
}

void DovAdSdkHelper::SkipLevel() {
    platform::TypeRegistry& types = platform::TypeRegistry::Get();
    const platform::ComponentType* managerType = types.Find(kGamePlayManagerType);
    if (managerType == nullptr) {
        return;
    }
    for (platform::Component* component : GetSceneObject().GetScene().FindComponents<platform::Component>()) {
        // The manager's C++ class is not included here, so registered types are compared; the
        // first match ends the search.
        if (types.TypeOf(*component) != managerType) {
            continue;
        }
        const platform::ComponentOperation* skip = managerType->FindOperation(kLevelSkipOperation);
        if (skip == nullptr) {
            platform::Log::Error(std::string("rewarded video: ") + kGamePlayManagerType + " offers no '" +
                                 kLevelSkipOperation + "'; the level skip is not paid");
            return;
        }
        // Set before the call, so a reward arriving during it pays nothing. A skip paid at 20 s
        // blocks one at 25 s and allows the next after 30 s; the earlier returns leave the flag
        // clear, so an unpaid skip starts no cooldown.
        once = true;
        skip->Call(*component, {});
        StartRoutine(ClearOnceCR(), "ClearOnceCR");
        return;
    }
}

platform::Routine DovAdSdkHelper::ClearOnceCR() {
    co_await platform::WaitForSeconds{kSkipCooldown};
    once = false;
}
