// The advertising service as the game sees it: consent, interstitials, rewarded videos, banners and links.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform {

// Implementations: HeadlessAdService (tests and headless runs) and, on the desktop, a drawn one. Every call
// is made on the main thread, and the completed event is raised on it too.
class AdService {
public:
    virtual ~AdService() = default;

    // Later adverts respect `consent` (personalised advertising allowed or not).
    virtual void Initialise(bool consent) = 0;
    // The large-banner component keeps its own consent flag; the consent dialog sets it to the same answer.
    virtual void SetLargeBannerConsent(bool consent) = 0;

    // Fire and forget: nothing reports whether the advert was shown.
    virtual void ShowInterstitial(int placement) = 0;
    // The video's outcome arrives later through RewardedVideoCompleted, and only when it was watched to the
    // end.
    virtual void ShowRewardedVideo() = 0;
    // Raised once per video watched to the end; never for one closed early.
    virtual Event<void()>& RewardedVideoCompleted() = 0;
    virtual void ShowExitAd() = 0;
    virtual void ShowLargeBannerLeft() = 0;
    virtual void HideLargeBanner() = 0;

    // Addresses from the service's configuration, to be opened in the browser by the caller.
    virtual std::string RatingPageAddress() const = 0;
    virtual std::string MoreGamesAddress() const = 0;
};

}  // namespace platform
