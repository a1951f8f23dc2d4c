// The desktop's advertising service: our own house adverts, drawn on top of the game with its UI toolkit.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>  // the automation interface reads the record as JSON
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdCall.h"
#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/ui/ModalBlock.h"

namespace platform {

class AdScreen;

// Every request is recorded as HeadlessAdService records it. The adverts are UI objects of the running scene
// (paths "AdOverlay/Panel/<part>" for a full-screen advert, "AdBanner/Panel/<part>" for the banner),
// so the renderer draws them like the game's own UI:
// - interstitial: a house advert whose close button appears after kInterstitialCloseDelay;
// - rewarded video: a countdown of AdConfig::rewarded_video_seconds that raises RewardedVideoCompleted once
//   at its end and closes; its close button, there from the start, closes it early and pays nothing;
// - exit advert: "Quit" calls the exit handler, "Stay" closes it;
// - large banner: a panel at the left centre that leaves the rest of the game's UI free.
// One full-screen advert at a time: while one is up a further request is recorded and shows nothing. It draws
// over every canvas of the game, and the game's UI takes no pointer input meanwhile (a modal block of
// EventSystem::Current(), when there is one).
//
// Time is the engine's real time, so adverts count down while the game is paused or suspended; a video's
// reward (game code) waits for a frame that is not suspended. An advert stays up across scene changes: its
// objects are built again in each new scene, time left and all, before that scene is first drawn.
//
// Joins `engine`'s frame when constructed and leaves it when destroyed. NOTE: as the process-wide service it
// may outlive its engine (the Ads holder goes at exit); it must not be called after that engine is gone.
class DrawnAdService final : public AdService, public EngineSystem {
public:
    static constexpr float kInterstitialCloseDelay = 3.0f;  // seconds of real time before it can be closed
    static constexpr int kOverlaySortOrder = 30000;         // over every canvas of the game
    static constexpr int kBannerSortOrder = 29000;          // over the game, under a full-screen advert
    static constexpr float kBannerWidth = 300.0f;           // pixels
    static constexpr float kBannerHeight = 250.0f;

    // The root objects and the parts of their panels that tests and automation look for.
    static constexpr const char* kOverlayName = "AdOverlay";
    static constexpr const char* kBannerName = "AdBanner";
    static constexpr const char* kCloseName = "Close";          // interstitial and rewarded video
    static constexpr const char* kCountdownName = "Countdown";  // rewarded video: "Reward in 5"
    static constexpr const char* kPlacementName = "Placement";  // interstitial: "Placement 2"
    static constexpr const char* kQuitName = "Quit";            // exit advert
    static constexpr const char* kStayName = "Stay";            // exit advert

    enum class FullScreenAd { None, Interstitial, RewardedVideo, Exit };

    DrawnAdService(Engine& engine, AdConfig config);
    ~DrawnAdService() override;
    DrawnAdService(const DrawnAdService&) = delete;
    DrawnAdService& operator=(const DrawnAdService&) = delete;

    // Stored and recorded; the house adverts are the same either way.
    void Initialise(bool consent) override;
    void SetLargeBannerConsent(bool consent) override;
    void ShowInterstitial(int placement) override;
    void ShowRewardedVideo() override;
    Event<void()>& RewardedVideoCompleted() override { return rewarded_video_completed_; }
    void ShowExitAd() override;
    // Both idempotent: a second show keeps the one banner, a hide without a banner does nothing.
    void ShowLargeBannerLeft() override;
    void HideLargeBanner() override;
    // Queries change nothing and are not recorded.
    std::string RatingPageAddress() const override { return config_.rating_page; }
    std::string MoreGamesAddress() const override { return config_.more_games; }

    // What the exit advert's "Quit" calls, after the advert has closed. Without one, "Quit" only closes it.
    void SetExitHandler(std::function<void()> handler) { exit_handler_ = std::move(handler); }

    FullScreenAd Showing() const { return showing_ ? showing_->kind : FullScreenAd::None; }
    bool IsLargeBannerShowing() const { return banner_wanted_; }

    // Every request so far, oldest first, with the consent in force when it was made.
    std::vector<AdCall> Calls() const { return log_.Calls(); }
    // The same list as a JSON array of {name, argument, consent, banner_consent} objects.
    nlohmann::json CallsJson() const;
    void ClearCalls() { log_.Clear(); }

    // Counts the adverts down, and builds them again when their objects went with a scene.
    void BeginFrame() override;
    // Nothing is built into a scene that is being torn down; the adverts on screen are built into the new
    // scene before it is first drawn.
    void SceneUnloading(Scene& scene) override;
    void SceneStarted(Scene& scene) override;

private:
    struct FullScreen {
        FullScreenAd kind = FullScreenAd::None;
        int placement = 0;       // interstitials only
        double opened_at = 0.0;  // real time
    };

    void Open(FullScreenAd kind, int placement = 0);
    void Close();
    void Quit();
    void CompleteRewardedVideo();
    // Builds what is wanted on screen and is not built in the running scene, and renews the modal block.
    void Build();
    std::unique_ptr<AdScreen> BuildFullScreen(Scene& scene);
    std::unique_ptr<AdScreen> BuildBanner(Scene& scene) const;
    // Sets the close button and the countdown from the time the advert has been up.
    void ShowTime();
    double Elapsed() const;

    Engine& engine_;
    AdConfig config_;
    AdCallLog log_;
    std::optional<FullScreen> showing_;
    std::unique_ptr<AdScreen> overlay_;  // the full-screen advert's objects in the running scene
    ModalBlock modal_;                   // held while a full-screen advert is up
    bool banner_wanted_ = false;
    std::unique_ptr<AdScreen> banner_;
    bool scene_unloading_ = false;  // from SceneUnloading to SceneStarted
    std::function<void()> exit_handler_;
    Event<void()> rewarded_video_completed_;
};

}  // namespace platform
