// An advertising service without a screen: it records each request so tests and automation can see them.
#pragma once

#include <nlohmann/json_fwd.hpp>  // the automation interface reads the record as JSON
#include <string>
#include <vector>

#include "platform/ads/AdCall.h"
#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/AdService.h"

namespace platform {

// No advert is ever shown. A requested rewarded video stays pending until the test or automation command
// completes it (watched to the end: the completed event is raised) or cancels it (closed early: nothing).
// Main thread only, like every AdService.
class HeadlessAdService final : public AdService {
public:
    explicit HeadlessAdService(AdConfig config = {});

    void Initialise(bool consent) override;
    void SetLargeBannerConsent(bool consent) override;
    void ShowInterstitial(int placement) override;
    // While a video is pending, a further request is recorded but shows no second video: one is on screen.
    void ShowRewardedVideo() override;
    Event<void()>& RewardedVideoCompleted() override { return rewarded_video_completed_; }
    void ShowExitAd() override;
    void ShowLargeBannerLeft() override;
    void HideLargeBanner() override;
    // Queries change nothing and are not recorded.
    std::string RatingPageAddress() const override { return config_.rating_page; }
    std::string MoreGamesAddress() const override { return config_.more_games; }

    // The pending video was watched to the end: raises the completed event once. False when none is pending.
    bool CompletePendingRewardedVideo();
    // The pending video was closed early: nothing is paid. False when none is pending.
    bool CancelPendingRewardedVideo();
    bool HasPendingRewardedVideo() const { return rewarded_video_pending_; }

    // Every request so far, oldest first, with the consent in force when it was made.
    std::vector<AdCall> Calls() const { return log_.Calls(); }
    // The same list as a JSON array of {name, argument, consent, banner_consent} objects.
    nlohmann::json CallsJson() const;
    void ClearCalls() { log_.Clear(); }

private:
    AdConfig config_;
    AdCallLog log_;
    bool rewarded_video_pending_ = false;
    Event<void()> rewarded_video_completed_;
};

}  // namespace platform
