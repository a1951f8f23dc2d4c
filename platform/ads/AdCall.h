// One recorded request to the advertising service, as the headless service keeps it for tests and automation.
#pragma once

#include <nlohmann/json_fwd.hpp>  // the JSON form is read by the automation interface
#include <string>
#include <string_view>

namespace platform {

// What the player last answered about personalised advertising, as far as one consumer of the answer knows.
enum class AdConsent { Unset, Granted, Refused };

struct AdCall {
    std::string name;                             // the AdService operation, e.g. "ShowInterstitial"
    std::string argument;                         // its argument as text; empty when it takes none
    AdConsent consent = AdConsent::Unset;         // the service's consent when the call was made
    AdConsent banner_consent = AdConsent::Unset;  // the large-banner component's consent at that moment

    bool operator==(const AdCall&) const = default;
};

// "unset", "granted" or "refused".
std::string_view ConsentName(AdConsent consent);

// NOTE: lower-case names so that nlohmann::json finds these through argument-dependent lookup.
void to_json(nlohmann::json& json, AdConsent consent);
void to_json(nlohmann::json& json, const AdCall& call);

}  // namespace platform
