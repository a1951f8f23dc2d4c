#include "services/DovAdSdkHelper.h"

#include <string>

#include "platform/ads/Ads.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"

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
