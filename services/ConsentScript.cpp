/*
 * Starts the advertising service with the player's answer, taken from a stored acceptance or from
 * a button. OnCreate reads the configured links first, because OnFirstFrame fills an empty privacy
 * link from the copy kept there. On the first frame a stored acceptance initialises the service
 * and hides the dialog; otherwise the dialog is shown and initialisation waits for Yes or No.
 */
#include "services/ConsentScript.h"

#include "platform/ads/AdConfig.h"
#include "platform/ads/Ads.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Browser.h"
#include "platform/store/Prefs.h"

namespace {

constexpr const char* kConsentAcceptedKey = "ConsentAccepted";

}  // namespace

void ConsentScript::OnCreate() {
    const platform::AdConfig config = platform::AdConfig::Load(platform::AdConfig::DefaultFile());
    TempPrivacyPolicyLink = config.privacy_policy;
    if (TermConditionsLink.empty()) {
        TermConditionsLink = config.terms_and_conditions;
    }
}

void ConsentScript::OnFirstFrame() {
    const platform::Transform& transform = GetTransform();
    dilog = transform.GetChildCount() > 0 ? &transform.GetChild(0)->GetSceneObject() : nullptr;
    // A missing key reads as 0, so a first launch and an earlier refusal both lead to the dialog.
    if (platform::Prefs::GetInt(kConsentAcceptedKey, 0) != 0) {
        InitilizedSDKs(true);
        HideDialog();
        return;
    }
    if (PrivacyPolicyLink.empty()) {
        PrivacyPolicyLink = TempPrivacyPolicyLink;
    }
    if (dilog) {
        dilog->SetActive(true);
    }
}

void ConsentScript::Yes() {
    platform::Prefs::SetInt(kConsentAcceptedKey, 1);
    InitilizedSDKs(true);
    HideDialog();
}

void ConsentScript::No() {
    InitilizedSDKs(false);
    HideDialog();
}

void ConsentScript::InitilizedSDKs(bool consent) {
    platform::AdService& ads = platform::Ads::Get();
    ads.Initialise(consent);
    ads.SetLargeBannerConsent(consent);
}

void ConsentScript::openPrivacyPolicy() {
    platform::Browser::Open(PrivacyPolicyLink);
}

void ConsentScript::openTermPolicy() {
    platform::Browser::Open(TermConditionsLink);
}

void ConsentScript::HideDialog() {
    if (dilog) {
        dilog->SetActive(false);
    }
}
