// The game's advertising entry points reach the advertising service and the browser; the services hooks
// don't.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/AdConfig.h"
#include "platform/ads/Ads.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"
#include "services/DovAdSdkHelper.h"

namespace {

using platform::AdCall;
using platform::AdConsent;
using platform::Browser;

class DovAdSdkHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Browser::SetHeadless(true);
        platform::AdConfig config;
        config.rating_page = "https://rate.example/sniper";
        config.more_games = "https://more.example/games";
        auto service = std::make_unique<platform::HeadlessAdService>(config);
        ads_ = service.get();
        platform::Ads::Use(std::move(service));
    }

    platform::HeadlessAdService* ads_ = nullptr;
};

TEST_F(DovAdSdkHelperTest, ShowAdAsksForTheInterstitialOfThatPlacement) {
    DovAdSdkHelper::ShowAd(5);
    EXPECT_EQ(ads_->Calls(),
              (std::vector<AdCall>{{"ShowInterstitial", "5", AdConsent::Unset, AdConsent::Unset}}));
}

TEST_F(DovAdSdkHelperTest, RateAppAndMoreAppsOpenTheConfiguredAddresses) {
    DovAdSdkHelper::RateApp();
    DovAdSdkHelper::MoreApps();
    EXPECT_EQ(Browser::OpenedAddresses(),
              (std::vector<std::string>{"https://rate.example/sniper", "https://more.example/games"}));
    EXPECT_TRUE(ads_->Calls().empty());
}

TEST_F(DovAdSdkHelperTest, ServicesHooksOnlyLeaveARecord) {
    DovAdSdkHelper::ShowAchievements();
    DovAdSdkHelper::ShowLeaderboards();
    DovAdSdkHelper::UnlockAchievement("achievement_first_kill");
    DovAdSdkHelper::SubmitScore("leaderboard_most_kills", 42);
    DovAdSdkHelper::LogScreen("MainMenu");

    const std::vector<platform::GameServiceCall> expected = {
        {"ShowAchievements", {}},
        {"ShowLeaderboards", {}},
        {"UnlockAchievement", {"achievement_first_kill"}},
        {"SubmitScore", {"leaderboard_most_kills", "42"}},
        {"LogScreen", {"MainMenu"}},
    };
    EXPECT_EQ(platform::GameServices::Calls(), expected);
    EXPECT_TRUE(ads_->Calls().empty());
    EXPECT_TRUE(Browser::OpenedAddresses().empty());
}

TEST(DovAdSdkHelperDefaultServiceTest, RateAppWithoutSetUpOpensTheShippedRatingPage) {
    Browser::SetHeadless(true);
    DovAdSdkHelper::RateApp();
    DovAdSdkHelper::ShowAd(2);
    const platform::AdConfig shipped = platform::AdConfig::Load(platform::AdConfig::DefaultFile());
    EXPECT_EQ(Browser::OpenedAddresses(), (std::vector<std::string>{shipped.rating_page}));
    auto* headless = dynamic_cast<platform::HeadlessAdService*>(&platform::Ads::Get());
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->Calls().size(), 1u) << "the same service serves every call";
}

}  // namespace
