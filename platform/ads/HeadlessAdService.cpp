/*
 * Stands in for adverts by logging requests and keeping one flag for a rewarded video.
 * ShowRewardedVideo sets the flag, and a later call to complete or cancel clears it; only
 * completing raises the event.
 */
#include "platform/ads/HeadlessAdService.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace platform {

HeadlessAdService::HeadlessAdService(AdConfig config) : config_(std::move(config)) {}

void HeadlessAdService::Initialise(bool consent) {
    log_.RecordInitialise(consent);
}

void HeadlessAdService::SetLargeBannerConsent(bool consent) {
    log_.RecordLargeBannerConsent(consent);
}

void HeadlessAdService::ShowInterstitial(int placement) {
    log_.Record("ShowInterstitial", std::to_string(placement));
}

void HeadlessAdService::ShowRewardedVideo() {
    // A flag, not a count: after two requests in a row, the first completion returns true and the
    // next returns false.
    rewarded_video_pending_ = true;
    log_.Record("ShowRewardedVideo");
}

void HeadlessAdService::ShowExitAd() {
    log_.Record("ShowExitAd");
}

void HeadlessAdService::ShowLargeBannerLeft() {
    log_.Record("ShowLargeBannerLeft");
}

void HeadlessAdService::HideLargeBanner() {
    log_.Record("HideLargeBanner");
}

bool HeadlessAdService::CompletePendingRewardedVideo() {
    if (!rewarded_video_pending_) {
        return false;
    }
    // Cleared before raising: a handler that asks for the next video at once must get a fresh pending one.
    rewarded_video_pending_ = false;
    rewarded_video_completed_.Raise();
    return true;
}

bool HeadlessAdService::CancelPendingRewardedVideo() {
    // Reads the old value and clears the flag in one step, so a second cancel returns false.
    return std::exchange(rewarded_video_pending_, false);
}

nlohmann::json HeadlessAdService::CallsJson() const {
    return log_.Json();
}

}  // namespace platform
