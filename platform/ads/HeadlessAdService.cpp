#include "platform/ads/HeadlessAdService.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace platform {
namespace {

AdConsent ConsentFrom(bool consent) {
    return consent ? AdConsent::Granted : AdConsent::Refused;
}

std::string ConsentArgument(bool consent) {
    return std::string(ConsentName(ConsentFrom(consent)));
}

}  // namespace

HeadlessAdService::HeadlessAdService(AdConfig config) : config_(std::move(config)) {}

void HeadlessAdService::Initialise(bool consent) {
    consent_ = ConsentFrom(consent);
    Record("Initialise", ConsentArgument(consent));
}

void HeadlessAdService::SetLargeBannerConsent(bool consent) {
    banner_consent_ = ConsentFrom(consent);
    Record("SetLargeBannerConsent", ConsentArgument(consent));
}

void HeadlessAdService::ShowInterstitial(int placement) {
    Record("ShowInterstitial", std::to_string(placement));
}

void HeadlessAdService::ShowRewardedVideo() {
    rewarded_video_pending_ = true;
    Record("ShowRewardedVideo");
}

void HeadlessAdService::ShowExitAd() {
    Record("ShowExitAd");
}

void HeadlessAdService::ShowLargeBannerLeft() {
    Record("ShowLargeBannerLeft");
}

void HeadlessAdService::HideLargeBanner() {
    Record("HideLargeBanner");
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
    return std::exchange(rewarded_video_pending_, false);
}

nlohmann::json HeadlessAdService::CallsJson() const {
    return calls_;
}

void HeadlessAdService::Record(std::string name, std::string argument) {
    calls_.push_back({std::move(name), std::move(argument), consent_, banner_consent_});
}

}  // namespace platform
