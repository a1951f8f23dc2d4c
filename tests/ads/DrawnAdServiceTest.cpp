// The drawn advertising service: its adverts as UI objects over the game, their timing on the real clock, the
// block on the game's input, and their life across scene changes.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ads/Ads.h"
#include "platform/ads/DrawnAdService.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/DovAdSdkHelper.h"
#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

using Shown = DrawnAdService::FullScreenAd;

// Drives the drawn advertising service frame by frame with the game's own button underneath, and
// checks what is on screen, what can be clicked and when a reward is paid. Requests go straight to
// the service, which builds its overlay or banner as root objects of the current scene; the tests
// find these by path and click them through the event system. A count of clicks on the game's
// button shows whether input is blocked, and a count of completed videos shows the payouts. Since
// clicks are queued, a frame must run before their effect is read.
const std::string kClose = std::string(DrawnAdService::kOverlayName) + "/Panel/" + DrawnAdService::kCloseName;
const std::string kCountdown =
    std::string(DrawnAdService::kOverlayName) + "/Panel/" + DrawnAdService::kCountdownName;

// The four-second video is the base of the timing sums in the tests below: 2.5 seconds in leaves
// 1.5, for example. The addresses are there for the comparison in the recording test.
AdConfig FourSecondVideos() {
    AdConfig config;
    config.rating_page = "https://rate.example/drawn";
    config.more_games = "https://more.example/drawn";
    config.rewarded_video_seconds = 4.0f;
    return config;
}

// The game's own UI in every scene: a "Play" button in the middle of the screen, under where a full-screen
// advert draws and clear of the banner at the left. The second scene "Next" has the same.
class DrawnAdServiceTest : public UiFixture {
protected:
    DrawnAdServiceTest() {
        AddGameUi(scene());
        // The callback builds the same UI whenever "Next" is loaded, so the path Game/Play and the
        // click counter work in either scene.
        engine_.GetScenes().Register("Next", [this](Scene& next) {
            AddGameUi(next);
            return true;
        });
        completed_connection_ = ads_.RewardedVideoCompleted().Add([this] { ++completed_; });
    }

    void AddGameUi(Scene& target) {
        SceneObject& canvas = target.CreateObject("Game");
        canvas.AddComponent<RectTransform>();
        // The game's canvas sits at 100, and the tests compare the sort orders of the banner and
        // the overlay with it.
        canvas.AddComponent<Canvas>().sortOrder = 100;
        SceneObject& play = target.CreateObject("Play", &canvas.GetTransform());
        RectTransform& rect = play.AddComponent<RectTransform>();
        rect.sizeDelta = {200.0f, 80.0f};  // centred on the screen
        play.AddComponent<Image>();
        play.AddComponent<Button>().onClick.AddListener([this] { ++game_clicks_; });
    }

    // Clicks the game's button; answers whether the click reached it.
    bool ClickGame() {
        // The counter is compared around a whole frame, because the click is only queued by Click
        // and reaches the button when the frame runs.
        const int before = game_clicks_;
        events_.Click(At("Game/Play"));
        Frame();
        return game_clicks_ > before;
    }
    // Clicks a part of an advert and answers whether it was the top-most element there.
    bool ClickPart(const std::string& path) {
        SceneObject* part = scene().FindByPath(path);
        if (part == nullptr) {
            // Records a failure without stopping, as the fatal gtest assertions cannot be used in
            // a function that returns a value. Returning false alone would let a missing part pass
            // for a blocked one.
            ADD_FAILURE() << "no " << path;
            return false;
        }
        // The hit is kept before the frame runs, since that frame may remove the part that was
        // clicked.
        const bool hit = events_.Click(*part);
        Frame();
        return hit;
    }
    bool IsShown(const std::string& path) {
        const SceneObject* object = scene().FindByPath(path);
        // False both for an object that does not exist and for one that is hidden itself or
        // through a parent.
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string CountdownText() { return Get<Text>(kCountdown).text; }
    // Counts all the matching roots, because a lookup by path yields a single object and would not
    // reveal a duplicate advert.
    int RootsNamed(const std::string& name) {
        int count = 0;
        for (const Transform* root : scene().RootTransforms()) {
            count += root->GetSceneObject().GetName() == name ? 1 : 0;
        }
        return count;
    }
    void LoadNext() {
        engine_.GetScenes().Load("Next");
        // The frame lets the requested load take effect; the assertion then confirms that later
        // checks look at the new scene.
        Frame();
        ASSERT_EQ(engine_.GetScenes().CurrentName(), "Next");
    }

    // engine_ belongs to a base class, so it is built before this service and destroyed after it.
    DrawnAdService ads_{engine_, FourSecondVideos()};
    int game_clicks_ = 0;
    int completed_ = 0;
    // Declared last, so it disconnects before the counter and the service it refers to are
    // destroyed.
    ScopedConnection completed_connection_;
};

TEST_F(DrawnAdServiceTest, InterstitialCloseButtonAppearsAfterTheDelayOfRealTime) {
    engine_.GetClock().SetTimeScale(0.0f);  // the game is paused: the delay runs on regardless
    ads_.ShowInterstitial(2);
    Frame();
    EXPECT_EQ(ads_.Showing(), Shown::Interstitial);
    EXPECT_EQ(Get<Text>("AdOverlay/Panel/Placement").text, "Placement 2");
    EXPECT_GT(Get<Canvas>("AdOverlay").sortOrder, Get<Canvas>("Game").sortOrder);
    EXPECT_FALSE(IsShown(kClose));
    // ClickPart reports a missing path as a failure, so this also shows that the close button
    // exists from the start and is merely hidden.
    EXPECT_FALSE(ClickPart(kClose)) << "a hidden close button takes no click";

    // The two steps end about 0.3 seconds before the delay is over and about 0.1 seconds after it.
    engine_.StepSeconds(DrawnAdService::kInterstitialCloseDelay - 0.3f);
    EXPECT_FALSE(IsShown(kClose));
    engine_.StepSeconds(0.4f);
    EXPECT_TRUE(IsShown(kClose));
    EXPECT_EQ(ads_.Showing(), Shown::Interstitial) << "it stays until closed";
}

TEST_F(DrawnAdServiceTest, FullScreenAdvertKeepsInputFromTheGameUntilClosed) {
    ads_.ShowInterstitial(1);
    // No frame has run since the request, so the block has to be in force by the time this click
    // is handled.
    EXPECT_FALSE(ClickGame());
    engine_.StepSeconds(DrawnAdService::kInterstitialCloseDelay + 0.1f);
    EXPECT_FALSE(ClickGame());

    EXPECT_TRUE(ClickPart(kClose));
    EXPECT_EQ(ads_.Showing(), Shown::None);
    EXPECT_EQ(scene().FindByPath(DrawnAdService::kOverlayName), nullptr);
    EXPECT_FALSE(events_.IsModal());
    EXPECT_TRUE(ClickGame());
}

TEST_F(DrawnAdServiceTest, FurtherFullScreenRequestsWhileOneIsUpAreRecordedAndShowNothing) {
    ads_.ShowInterstitial(1);
    ads_.ShowInterstitial(3);
    ads_.ShowRewardedVideo();
    ads_.ShowExitAd();
    Frame();
    EXPECT_EQ(ads_.Showing(), Shown::Interstitial);
    EXPECT_EQ(Get<Text>("AdOverlay/Panel/Placement").text, "Placement 1");
    EXPECT_EQ(RootsNamed(DrawnAdService::kOverlayName), 1);
    // One interstitial is shown, yet all four requests are in the record.
    EXPECT_EQ(ads_.Calls().size(), 4u);

    // Ten seconds is well past the four of a video, so a video queued behind the interstitial
    // would have had the time to pay.
    engine_.StepSeconds(10.0f);
    EXPECT_EQ(completed_, 0) << "the ignored video never pays";
}

TEST_F(DrawnAdServiceTest, RewardedVideoCountsDownAndPaysOnceAtTheEnd) {
    engine_.GetClock().SetTimeScale(0.0f);
    ads_.ShowRewardedVideo();
    Frame();
    EXPECT_EQ(CountdownText(), "Reward in 4") << "the duration comes from the configuration";
    EXPECT_TRUE(IsShown(kClose)) << "a video can be closed from the start";
    EXPECT_FALSE(ClickGame());

    engine_.StepSeconds(2.5f);
    // About 1.5 seconds are left, and the countdown rounds up to 2.
    EXPECT_EQ(CountdownText(), "Reward in 2");
    // This brings the total to 3.8 seconds, just short of the end, and the next step to 4.1, just
    // past it.
    engine_.StepSeconds(1.3f);
    EXPECT_EQ(completed_, 0);
    EXPECT_EQ(ads_.Showing(), Shown::RewardedVideo);

    engine_.StepSeconds(0.3f);
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(ads_.Showing(), Shown::None);
    EXPECT_TRUE(ClickGame());
    // Running on for longer than another full video shows that the payout does not repeat.
    engine_.StepSeconds(10.0f);
    EXPECT_EQ(completed_, 1);
}

TEST_F(DrawnAdServiceTest, RewardedVideoClosedEarlyPaysNothing) {
    ads_.ShowRewardedVideo();
    engine_.StepSeconds(1.0f);
    EXPECT_TRUE(ClickPart(kClose));
    EXPECT_EQ(ads_.Showing(), Shown::None);
    // Goes past the moment the video would have ended, so a timer left running after the close
    // would show up as a payout.
    engine_.StepSeconds(10.0f);
    EXPECT_EQ(completed_, 0);
    EXPECT_TRUE(ClickGame());
}

TEST_F(DrawnAdServiceTest, SecondVideoRequestNeitherRestartsNorPaysTwice) {
    ads_.ShowRewardedVideo();
    engine_.StepSeconds(2.5f);
    ads_.ShowRewardedVideo();
    Frame();
    // A restarted video would read 4 here; the first one still has about 1.5 seconds left, shown
    // as 2.
    EXPECT_EQ(CountdownText(), "Reward in 2");
    EXPECT_EQ(RootsNamed(DrawnAdService::kOverlayName), 1);
    engine_.StepSeconds(10.0f);
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(ads_.Calls().size(), 2u) << "both requests are recorded";
}

TEST_F(DrawnAdServiceTest, VideoRequestedFromTheCompletedHandlerIsShowingAfterwards) {
    // The handler requests a new video while the service is still reporting the old one, so the
    // service must have finished with the old advert before it raises the signal.
    ScopedConnection again = ads_.RewardedVideoCompleted().Add([this] { ads_.ShowRewardedVideo(); });
    ads_.ShowRewardedVideo();
    // The first video ends at 4 seconds and the second is then about 0.2 seconds old, so 3.8
    // seconds remain and the text reads 4.
    engine_.StepSeconds(4.2f);
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(ads_.Showing(), Shown::RewardedVideo);
    EXPECT_EQ(CountdownText(), "Reward in 4") << "the paths lead to the new video, not the closed one";
    EXPECT_FALSE(ClickGame());
}

TEST_F(DrawnAdServiceTest, RewardWaitsWhileTheEngineIsSuspended) {
    ads_.ShowRewardedVideo();
    engine_.SetSuspended(true);
    // The five seconds outlast the video, and a single frame after resuming is enough to pay. The
    // video's time therefore runs on during suspension and only the reward is held back.
    engine_.StepSeconds(5.0f);
    EXPECT_EQ(completed_, 0) << "the reward is game code, which does not run while suspended";
    engine_.SetSuspended(false);
    Frame();
    EXPECT_EQ(completed_, 1);
}

TEST_F(DrawnAdServiceTest, LargeBannerSitsAtTheLeftCentreAndLeavesTheGameItsInput) {
    ads_.ShowLargeBannerLeft();
    ads_.ShowLargeBannerLeft();
    Frame();
    EXPECT_TRUE(ads_.IsLargeBannerShowing());
    EXPECT_EQ(RootsNamed(DrawnAdService::kBannerName), 1) << "showing twice keeps one banner";
    const Rect banner = Get<RectTransform>("AdBanner/Panel").GetScreenRect();
    EXPECT_EQ(banner.min.x, 0.0f);
    EXPECT_FLOAT_EQ(banner.Center().y, Screen::Size().y * 0.5f);
    EXPECT_EQ(banner.size, Vec2(DrawnAdService::kBannerWidth, DrawnAdService::kBannerHeight));
    // The banner does take the pointer over its own area, while the game's button beside it stays
    // clickable.
    EXPECT_EQ(TopAt(banner.Center()), "Picture");
    EXPECT_FALSE(events_.IsModal());
    EXPECT_TRUE(ClickGame());

    // Hidden and shown again with no frame in between, when the old banner may still be waiting to
    // be removed. The path and the root count must see the new one only.
    ads_.HideLargeBanner();
    ads_.ShowLargeBannerLeft();
    EXPECT_TRUE(IsShown("AdBanner/Panel")) << "the path leads to the new banner, not to the one going";
    EXPECT_EQ(RootsNamed(DrawnAdService::kBannerName), 1);

    ads_.HideLargeBanner();
    // Hiding a banner that is already hidden has no effect.
    ads_.HideLargeBanner();
    Frame();
    EXPECT_FALSE(ads_.IsLargeBannerShowing());
    EXPECT_EQ(scene().FindByPath(DrawnAdService::kBannerName), nullptr);
}

TEST_F(DrawnAdServiceTest, FullScreenAdvertDrawsOverTheBannerAndTakesItsInput) {
    ads_.ShowLargeBannerLeft();
    ads_.ShowExitAd();
    Frame();
    EXPECT_GT(Get<Canvas>("AdOverlay").sortOrder, Get<Canvas>("AdBanner").sortOrder);
    EXPECT_GT(Get<Canvas>("AdBanner").sortOrder, Get<Canvas>("Game").sortOrder);
    EXPECT_EQ(TopAt(Get<RectTransform>("AdBanner/Panel").GetScreenRect().Center()), "Panel");
    // The banner and the overlay each have a child called "Panel", so the name alone does not tell
    // them apart; the full path does.
    EXPECT_EQ(events_.TopMostAt({150.0f, 360.0f})->GetPath(), "AdOverlay/Panel");
}

// One row of the exit advert's table: the button to click, whether an exit handler is set, and how
// often that handler should run.
struct ExitCase {
    const char* name;
    const char* button;
    bool handler_installed;
    int expected_exits;
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawnExitAdTest : public DrawnAdServiceTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(DrawnExitAdTest, EitherButtonClosesItAndOnlyQuitExits) {
    int exits = 0;
    // Without a handler the Quit button must still close the advert, and exits stays 0.
    if (GetParam().handler_installed) {
        ads_.SetExitHandler([&exits] { ++exits; });
    }
    ads_.ShowExitAd();
    Frame();
    EXPECT_FALSE(ClickGame());
    EXPECT_TRUE(ClickPart(std::string("AdOverlay/Panel/") + GetParam().button));
    EXPECT_EQ(exits, GetParam().expected_exits);
    EXPECT_EQ(ads_.Showing(), Shown::None);
    EXPECT_TRUE(ClickGame());
}

INSTANTIATE_TEST_SUITE_P(Buttons, DrawnExitAdTest,
                         testing::Values(ExitCase{"Quit", DrawnAdService::kQuitName, true, 1},
                                         ExitCase{"Stay", DrawnAdService::kStayName, true, 0},
                                         ExitCase{"QuitWithoutHandler", DrawnAdService::kQuitName, false, 0}),
                         CaseName());

TEST_F(DrawnAdServiceTest, InterstitialSurvivesASceneChangeWithItsTimeLeft) {
    ads_.ShowInterstitial(2);
    ads_.ShowLargeBannerLeft();
    // One second of the delay is left at the scene change. The steps of 0.7 and 0.4 seconds then
    // end about 0.3 before and 0.1 after the close button is due.
    engine_.StepSeconds(DrawnAdService::kInterstitialCloseDelay - 1.0f);
    LoadNext();

    EXPECT_EQ(ads_.Showing(), Shown::Interstitial);
    EXPECT_EQ(Get<Text>("AdOverlay/Panel/Placement").text, "Placement 2");
    EXPECT_TRUE(IsShown("AdBanner/Panel"));
    EXPECT_FALSE(IsShown(kClose));
    EXPECT_FALSE(ClickGame()) << "the new scene's UI is blocked too";

    engine_.StepSeconds(0.7f);
    EXPECT_FALSE(IsShown(kClose));
    engine_.StepSeconds(0.4f);
    EXPECT_TRUE(IsShown(kClose)) << "the delay counts from the first showing, not from the scene change";
    EXPECT_TRUE(ClickPart(kClose));
    EXPECT_TRUE(ClickGame());
}

TEST_F(DrawnAdServiceTest, RewardedVideoSurvivesAHeldBackSceneLoadAndPaysOnce) {
    ads_.ShowRewardedVideo();
    const std::shared_ptr<AsyncSceneLoad> load = engine_.GetScenes().LoadAsync("Next");
    // Holding back the activation keeps the old scene running for a second while the load is under
    // way, so the video's time passes before the change and has to be carried across it.
    load->SetActivationAllowed(false);
    engine_.StepSeconds(1.0f);
    load->SetActivationAllowed(true);
    engine_.StepFrames(2);
    ASSERT_EQ(engine_.GetScenes().CurrentName(), "Next");

    // One second and a few frames are gone, which leaves slightly less than 3 seconds, rounded up
    // to 3. The 3.2 seconds below then take it past the end.
    EXPECT_EQ(CountdownText(), "Reward in 3");
    EXPECT_FALSE(ClickGame());
    engine_.StepSeconds(3.2f);
    EXPECT_EQ(completed_, 1);
    EXPECT_TRUE(ClickGame());
}

TEST_F(DrawnAdServiceTest, DestroyedServiceTakesItsAdvertAndBlockWithIt) {
    // A second service beside the fixture's idle one, so it can be destroyed in mid-test with both
    // its adverts up.
    auto other = std::make_unique<DrawnAdService>(engine_, AdConfig{});
    other->ShowExitAd();
    other->ShowLargeBannerLeft();
    Frame();
    // The reference is taken while the service lives and stays usable after the reset, because the
    // objects go only at the end of the frame.
    SceneObject& stay = At("AdOverlay/Panel/Stay");
    other.reset();
    events_.Click(stay);  // queued before the objects go at the end of the frame; reaches nobody
    Frame();
    EXPECT_EQ(scene().FindByPath(DrawnAdService::kOverlayName), nullptr);
    EXPECT_EQ(scene().FindByPath(DrawnAdService::kBannerName), nullptr);
    EXPECT_TRUE(ClickGame());
}

TEST_F(DrawnAdServiceTest, RecordsRequestsAsTheHeadlessServiceDoes) {
    HeadlessAdService headless;
    // Both services get the same requests through the common interface. The drawn one has its
    // interstitial up throughout, so it records the video and the exit advert without showing
    // them.
    for (AdService* service : std::vector<AdService*>{&ads_, &headless}) {
        service->ShowInterstitial(3);
        service->Initialise(false);
        service->SetLargeBannerConsent(true);
        service->ShowLargeBannerLeft();
        service->ShowRewardedVideo();
        service->HideLargeBanner();
        service->ShowExitAd();
    }
    EXPECT_EQ(ads_.CallsJson(), headless.CallsJson());
    EXPECT_EQ(ads_.Calls(), headless.Calls());
    // Entry 4 is the fifth request. It carries the refusal from Initialise(false) and the grant
    // from SetLargeBannerConsent(true), both made before it.
    EXPECT_EQ(ads_.Calls().at(4), (AdCall{"ShowRewardedVideo", "", AdConsent::Refused, AdConsent::Granted}));

    ads_.ClearCalls();
    EXPECT_TRUE(ads_.Calls().empty());
    EXPECT_EQ(ads_.RatingPageAddress(), "https://rate.example/drawn");
    EXPECT_EQ(ads_.MoreGamesAddress(), "https://more.example/drawn");
}

// The game's entry point pays the coins of a video watched to the end on the drawn service.
TEST(DrawnAdServiceWithTheGameTest, WatchedVideoPaysTheHelpersCoinReward) {
    Log::SetEcho(false);
    Engine engine;
    EventSystem events(engine);
    engine.GetScenes().Register("Shop", [](Scene&) { return true; });
    engine.GetScenes().Load("Shop");
    engine.StepFrames(1);
    // NOTE: the process-wide holder keeps the service past this engine, as it does at exit.
    Ads::Use(std::make_unique<DrawnAdService>(engine, FourSecondVideos()));
    std::vector<int> paid;
    DovAdSdkHelper::hooks.payCoins = [&paid](int coins) {
        paid.push_back(coins);
        return true;
    };
    // Created after the drawn service is installed, so the helper's request and its reward go
    // through that service.
    DovAdSdkHelper& helper = engine.GetScene().CreateObject("Ads").AddComponent<DovAdSdkHelper>();

    helper.WatchVideoButtonClicked(DovAdSdkHelper::kCoinReward);
    // 3 seconds fall short of the four-second video, and 1.5 more make 4.5, which is past its end.
    engine.StepSeconds(3.0f);
    EXPECT_TRUE(paid.empty());
    engine.StepSeconds(1.5f);
    EXPECT_EQ(paid, std::vector<int>{DovAdSdkHelper::kRewardCoins});
    // The hook refers to the local list of payouts and is static, so it must be cleared before
    // that list goes out of scope.
    DovAdSdkHelper::hooks = {};
}

}  // namespace
}  // namespace platform
