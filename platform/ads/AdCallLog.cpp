/*
 * Keeps advertising calls in order, each stamped with both consent answers. A consent answer is
 * stored before its own call is recorded, so that entry already carries the new value.
 */
#include "platform/ads/AdCallLog.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace platform {
namespace {

// Never gives Unset, which therefore means that no answer has arrived.
AdConsent ConsentFrom(bool consent) {
    return consent ? AdConsent::Granted : AdConsent::Refused;
}

}  // namespace

void AdCallLog::RecordInitialise(bool consent) {
    consent_ = ConsentFrom(consent);
    Record("Initialise", std::string(ConsentName(consent_)));
}

void AdCallLog::RecordLargeBannerConsent(bool consent) {
    banner_consent_ = ConsentFrom(consent);
    Record("SetLargeBannerConsent", std::string(ConsentName(banner_consent_)));
}

void AdCallLog::Record(std::string name, std::string argument) {
    calls_.push_back({std::move(name), std::move(argument), consent_, banner_consent_});
}

nlohmann::json AdCallLog::Json() const {
    return calls_;
}

}  // namespace platform
