// The headless advertising service: its record of requests and the life of a rewarded video.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/ads/HeadlessAdService.h"

namespace platform {

// Checks the headless advertising service as a plain object, with no engine or scene. Requests go
// in through its interface, and the tests read them back as records that carry the consent in
// force at that moment. A rewarded video stays pending until a test completes or cancels it, and
// only completion raises the signal that the fixture counts. The printer here shows a failed
// comparison of records as JSON, and sits outside the unnamed namespace beside the record's type
// so that gtest finds it.
void PrintTo(const AdCall& call, std::ostream* out) {
    *out << nlohmann::json(call).dump();
}

namespace {

TEST(HeadlessAdServiceTest, RecordsEveryRequestInOrderWithTheConsentInForce) {
    HeadlessAdService service;
    service.ShowInterstitial(3);
    service.Initialise(false);
    service.SetLargeBannerConsent(false);
    service.ShowLargeBannerLeft();
    service.Initialise(true);
    service.ShowInterstitial(2);
    service.ShowRewardedVideo();
    service.SetLargeBannerConsent(true);
    service.HideLargeBanner();
    service.ShowExitAd();

    constexpr AdConsent unset = AdConsent::Unset;
    constexpr AdConsent granted = AdConsent::Granted;
    constexpr AdConsent refused = AdConsent::Refused;
    // The columns are name, argument, advert consent and banner consent. A consent call already
    // carries its own new value: the first Initialise row reads refused, not unset.
    const std::vector<AdCall> expected = {
        {"ShowInterstitial", "3", unset, unset},
        {"Initialise", "refused", refused, unset},
        {"SetLargeBannerConsent", "refused", refused, refused},
        {"ShowLargeBannerLeft", "", refused, refused},
        {"Initialise", "granted", granted, refused},
        {"ShowInterstitial", "2", granted, refused},
        {"ShowRewardedVideo", "", granted, refused},
        {"SetLargeBannerConsent", "granted", granted, granted},
        {"HideLargeBanner", "", granted, granted},
        {"ShowExitAd", "", granted, granted},
    };
    EXPECT_EQ(service.Calls(), expected);

    service.ClearCalls();
    service.ShowInterstitial(1);
    // Clearing drops the records but keeps the consents, so the new entry still says granted
    // twice.
    EXPECT_EQ(service.Calls(), (std::vector<AdCall>{{"ShowInterstitial", "1", granted, granted}}));
}

TEST(HeadlessAdServiceTest, JsonFormNamesEveryFieldInText) {
    HeadlessAdService service;
    service.Initialise(true);
    service.ShowInterstitial(5);
    // Compares parsed JSON, so key order and spacing do not matter, while the argument 5 must be
    // the text "5" and not a number.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"name": "Initialise", "argument": "granted", "consent": "granted", "banner_consent": "unset"},
        {"name": "ShowInterstitial", "argument": "5", "consent": "granted", "banner_consent": "unset"}
    ])");
    EXPECT_EQ(service.CallsJson(), expected);
}

TEST(HeadlessAdServiceTest, AddressesComeFromItsConfiguration) {
    AdConfig config;
    config.rating_page = "https://rate.example/app";
    config.more_games = "https://more.example/list";
    const HeadlessAdService service(config);
    EXPECT_EQ(service.RatingPageAddress(), "https://rate.example/app");
    EXPECT_EQ(service.MoreGamesAddress(), "https://more.example/list");
}

// Counts the completion signals of one service, so completed_ stands for the number of rewards a
// game would pay.
class RewardedVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection_ = service_.RewardedVideoCompleted().Add([this] { ++completed_; });
    }

    HeadlessAdService service_;
    int completed_ = 0;
    // Declared after the service and the counter, so it disconnects before either is destroyed.
    ScopedConnection connection_;
};

TEST_F(RewardedVideoTest, CompletesOnlyWhenAskedAndPaysOnce) {
    EXPECT_FALSE(service_.CompletePendingRewardedVideo()) << "nothing was requested";
    service_.ShowRewardedVideo();
    EXPECT_TRUE(service_.HasPendingRewardedVideo());
    EXPECT_EQ(completed_, 0) << "a requested video is not yet watched";

    EXPECT_TRUE(service_.CompletePendingRewardedVideo());
    EXPECT_FALSE(service_.CompletePendingRewardedVideo()) << "one video completes once";
    EXPECT_EQ(completed_, 1);
    EXPECT_FALSE(service_.HasPendingRewardedVideo());
}

TEST_F(RewardedVideoTest, CancelledVideoRaisesNothing) {
    service_.ShowRewardedVideo();
    EXPECT_TRUE(service_.CancelPendingRewardedVideo());
    EXPECT_FALSE(service_.CancelPendingRewardedVideo());
    // A cancelled video is no longer pending, so a late completion finds nothing and answers
    // false.
    EXPECT_FALSE(service_.CompletePendingRewardedVideo());
    EXPECT_EQ(completed_, 0);
}

TEST_F(RewardedVideoTest, SecondRequestWhileOneIsShowingDoesNotPayTwice) {
    service_.ShowRewardedVideo();
    service_.ShowRewardedVideo();
    EXPECT_TRUE(service_.CompletePendingRewardedVideo());
    // The second request joined the video already pending instead of queuing another, so one
    // completion uses up both.
    EXPECT_FALSE(service_.CompletePendingRewardedVideo());
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(service_.Calls().size(), 2u) << "both requests are recorded";
}

TEST_F(RewardedVideoTest, VideoRequestedFromTheCompletedHandlerIsPendingAfterwards) {
    // This handler asks for a new video at each completion. The service must clear the old pending
    // state before it raises the signal, or it would wipe out the new request.
    ScopedConnection again = service_.RewardedVideoCompleted().Add([this] { service_.ShowRewardedVideo(); });
    service_.ShowRewardedVideo();
    EXPECT_TRUE(service_.CompletePendingRewardedVideo());
    EXPECT_TRUE(service_.HasPendingRewardedVideo());
    EXPECT_TRUE(service_.CompletePendingRewardedVideo());
    // The first completion left a new video pending and the second completed that one, which makes
    // two signals for two separate videos.
    EXPECT_EQ(completed_, 2);
}

}  // namespace
}  // namespace platform
