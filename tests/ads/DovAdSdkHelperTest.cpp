// The game's advertising entry points reach the advertising service and the browser; the services hooks
// don't. The helper component pays the rewarded videos it asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdConfig.h"
#include "platform/ads/Ads.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"
#include "services/DovAdSdkHelper.h"
#include "tests/support/CleanProcessState.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::AdCall;
using platform::AdConsent;
using platform::Browser;

// Calls the game's static advertising entry points and its helper component, and compares what
// reaches the advertising service, the browser and the game-services record. The static calls need
// only a service in Ads, or none at all when the default one is wanted. The reward tests follow a
// longer path: a button click sets the helper's kind and requests a video, the test completes or
// cancels that video, and the helper then pays through a hook or skips a level. That path needs
// the service and the hooks in place before the helper is used.
class DovAdSdkHelperTest : public testing_support::CleanProcessTest {
protected:
    void SetUp() override {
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
    // Both consents are Unset because nothing in this test has called Initialise or
    // SetLargeBannerConsent.
    EXPECT_EQ(ads_->Calls(),
              (std::vector<AdCall>{{"ShowInterstitial", "5", AdConsent::Unset, AdConsent::Unset}}));
}

TEST_F(DovAdSdkHelperTest, RateAppAndMoreAppsOpenTheConfiguredAddresses) {
    DovAdSdkHelper::RateApp();
    DovAdSdkHelper::MoreApps();
    EXPECT_EQ(Browser::OpenedAddresses(),
              (std::vector<std::string>{"https://rate.example/sniper", "https://more.example/games"}));
    // Opening an address only reads the service's configuration, so no advert request may appear.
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

using DovAdSdkHelperDefaultServiceTest = testing_support::CleanProcessTest;

// No service is installed here, so this covers the one Ads supplies by itself, with the addresses
// of the shipped configuration file.
TEST_F(DovAdSdkHelperDefaultServiceTest, RateAppWithoutSetUpOpensTheShippedRatingPage) {
    DovAdSdkHelper::RateApp();
    DovAdSdkHelper::ShowAd(2);
    const platform::AdConfig shipped = platform::AdConfig::Load(platform::AdConfig::DefaultFile());
    EXPECT_EQ(Browser::OpenedAddresses(), (std::vector<std::string>{shipped.rating_page}));
    // A pointer cast gives null for another service type, which the assertion catches before
    // Calls() is used.
    auto* headless = dynamic_cast<platform::HeadlessAdService*>(&platform::Ads::Get());
    ASSERT_NE(headless, nullptr);
    // The single call is ShowAd(2), as RateApp records none. A new service for each Get() would
    // show 0 here.
    EXPECT_EQ(headless->Calls().size(), 1u) << "the same service serves every call";
}

// Stands in for the gameplay manager of a level: it only counts the skips it is asked for.
class FakeGamePlayManager : public platform::Component {
public:
    void WatchVideoToSkipLevel() { ++skips; }

    int skips = 0;
};

// Fixture for the helper component, with hooks that count button clicks and collect the coins
// paid, so a payout shows as an entry in paid_.
class DovAdSdkHelperRewardTest : public platform::EngineFixture {
protected:
    DovAdSdkHelperRewardTest() {
        auto service = std::make_unique<platform::HeadlessAdService>();
        ads_ = service.get();
        // Installed before the helper is created, so the helper deals with this service from the
        // start.
        platform::Ads::Use(std::move(service));
        DovAdSdkHelper::hooks.playClick = [this] { ++clicks_; };
        // The hooks are static and this one captures the fixture, so it may be called only while
        // the fixture lives. Returning true tells the helper that the coins were taken.
        DovAdSdkHelper::hooks.payCoins = [this](int coins) {
            paid_.push_back(coins);
            return true;
        };
        helper_ = &scene().CreateObject("DovAdSdkHelper").AddComponent<DovAdSdkHelper>();
    }

    // A level's gameplay manager, found by its registered name.
    FakeGamePlayManager& AddGamePlayManager() {
        // The type name and operation name are the helper's own constants, which lets this fake
        // answer for the real manager without the helper knowing its class.
        platform::TypeRegistry::Get()
            .Register<FakeGamePlayManager>(DovAdSdkHelper::kGamePlayManagerType)
            .Operation(DovAdSdkHelper::kLevelSkipOperation, &FakeGamePlayManager::WatchVideoToSkipLevel);
        return scene().CreateObject("GamePlayManager").AddComponent<FakeGamePlayManager>();
    }
    void Watch(int kind) {
        helper_->WatchVideoButtonClicked(kind);
        // A failed assertion here leaves only Watch, not the calling test, which carries on with
        // its own checks.
        ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    }

    platform::HeadlessAdService* ads_ = nullptr;
    DovAdSdkHelper* helper_ = nullptr;
    int clicks_ = 0;
    std::vector<int> paid_;
};

TEST_F(DovAdSdkHelperRewardTest, CoinOfferClicksAsksForAVideoAndPaysFiftyWhenWatched) {
    helper_->WatchVideoButtonClicked(0);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(helper_->index, 0);
    EXPECT_TRUE(ads_->HasPendingRewardedVideo());
    EXPECT_TRUE(paid_.empty()) << "nothing before the end of the video";
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    EXPECT_EQ(paid_, std::vector<int>{50});
}

TEST_F(DovAdSdkHelperRewardTest, VideoClosedEarlyPaysNothing) {
    helper_->WatchVideoButtonClicked(0);
    ASSERT_TRUE(ads_->CancelPendingRewardedVideo());
    EXPECT_TRUE(paid_.empty());
}

TEST_F(DovAdSdkHelperRewardTest, AnyCompletedVideoPaysTheLastOfferUsed) {
    ads_->ShowRewardedVideo();  // another screen's offer, which does not tell the helper
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    // A fresh helper therefore starts with a kind that is not the coin offer's 0; otherwise this
    // video would pay 50.
    EXPECT_TRUE(paid_.empty()) << "no offer was used yet";
    Watch(0);
    ads_->ShowRewardedVideo();
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    // The first 50 comes from Watch(0). The second comes from the video requested directly on the
    // service, because index is still 0.
    EXPECT_EQ(paid_, (std::vector<int>{50, 50}));
    EXPECT_EQ(helper_->index, 0) << "the kind is kept after a payout";
}

TEST_F(DovAdSdkHelperRewardTest, SkipVideosWithinTenSecondsSkipOneLevel) {
    FakeGamePlayManager& manager = AddGamePlayManager();
    Watch(1);
    EXPECT_EQ(manager.skips, 1);
    EXPECT_TRUE(helper_->once);
    // The wait runs from the first skip: at 5 seconds the second video is ignored, and at 10.1 the
    // flag is down again. Had the second video restarted the wait, only 5.1 seconds would have
    // passed and the flag would still be up.
    engine_.StepSeconds(5.0f);
    Watch(1);
    EXPECT_EQ(manager.skips, 1);
    engine_.StepSeconds(5.1f);
    EXPECT_FALSE(helper_->once);
    Watch(1);
    EXPECT_EQ(manager.skips, 2);
    EXPECT_TRUE(paid_.empty());
}

TEST_F(DovAdSdkHelperRewardTest, SkipWithoutAGamePlayManagerDoesNothing) {
    Watch(1);
    // The flag stays down when no level was skipped, so a failed attempt does not start the
    // ten-second wait.
    EXPECT_FALSE(helper_->once);
    EXPECT_TRUE(paid_.empty());
}

TEST_F(DovAdSdkHelperRewardTest, OtherKindsPayNothing) {
    // With a manager present, a flag that stays down is due to the kind 7 and not to a missing
    // manager.
    AddGamePlayManager();
    Watch(7);
    EXPECT_TRUE(paid_.empty());
    EXPECT_FALSE(helper_->once);
}

TEST_F(DovAdSdkHelperRewardTest, DisabledHelperIsNotPaid) {
    helper_->WatchVideoButtonClicked(0);
    helper_->SetEnabled(false);
    // The video completes and is used up while the helper is disabled, so enabling it later does
    // not pay it late.
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    EXPECT_TRUE(paid_.empty());
    helper_->SetEnabled(true);
    Watch(0);
    EXPECT_EQ(paid_, std::vector<int>{50}) << "enabled again, each video pays once";
}

TEST_F(DovAdSdkHelperRewardTest, CoinsNobodyTakesAreReported) {
    // Replaces the fixture's hook with one that refuses the coins, which makes the helper log the
    // loss with the scene name and the amount.
    DovAdSdkHelper::hooks.payCoins = [](int) { return false; };
    Watch(0);
    EXPECT_TRUE(platform::Log::Contains(
        "rewarded video: nothing takes coins in scene 'Empty', so 50 coins are not paid"));
}

TEST_F(DovAdSdkHelperRewardTest, SignInIsLoggedFiveSecondsAfterEnabling) {
    engine_.StepSeconds(4.9f);
    EXPECT_FALSE(platform::Log::Contains("SignIn GPCW"));
    // 4.9 and 0.2 seconds make 5.1, so the two checks lie on either side of the five-second mark.
    engine_.StepSeconds(0.2f);
    EXPECT_TRUE(platform::Log::Contains("SignIn GPCW"));
}

}  // namespace
