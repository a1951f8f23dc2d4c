/*
 * Passes button presses on through one shared event, and shows or hides the large banner with the
 * screen.
 */
#include "gameplay/PauseScrene.h"

#include "platform/ads/Ads.h"

platform::Event<PauseScrene::PauseButtonClick> PauseScrene::onPausebuttonclick;

void PauseScrene::buttonClick(platform::Button* btn) {
    onPausebuttonclick.Raise(btn);
}

void PauseScrene::OnEnable() {
    platform::Ads::Get().ShowLargeBannerLeft();
}

void PauseScrene::OnDisable() {
    platform::Ads::Get().HideLargeBanner();
}
