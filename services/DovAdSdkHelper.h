// The game's single entry point to advertising and game services: interstitials, links and the services
// hooks.
#pragma once

#include <string_view>

// Static entry points for now; the rewarded-video offers will join as instance operations of a scene
// component, so callers keep writing DovAdSdkHelper::ShowAd(2) whatever the class comes to derive from.
class DovAdSdkHelper {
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
};
