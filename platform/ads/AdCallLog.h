// The record of requests an advertising service keeps for tests and automation, with the consent in force.
#pragma once

#include <nlohmann/json_fwd.hpp>  // the automation interface reads the record as JSON
#include <string>
#include <vector>

#include "platform/ads/AdCall.h"

namespace platform {

// Shared by the services that record their requests, so that every one records them alike. It also holds the
// two consent answers, since each call is recorded with the answers in force when it was made.
class AdCallLog {
public:
    // Store the answer, then record the call ("Initialise" or "SetLargeBannerConsent", "granted"/"refused").
    void RecordInitialise(bool consent);
    void RecordLargeBannerConsent(bool consent);
    // Records any other call with the answers in force now.
    void Record(std::string name, std::string argument = {});

    AdConsent Consent() const { return consent_; }
    AdConsent BannerConsent() const { return banner_consent_; }

    // Every request so far, oldest first.
    const std::vector<AdCall>& Calls() const { return calls_; }
    // The same list as a JSON array of {name, argument, consent, banner_consent} objects.
    nlohmann::json Json() const;
    // Forgets the requests; the consent answers stay.
    void Clear() { calls_.clear(); }

private:
    std::vector<AdCall> calls_;
    AdConsent consent_ = AdConsent::Unset;         // set by Initialise
    AdConsent banner_consent_ = AdConsent::Unset;  // set by SetLargeBannerConsent
};

}  // namespace platform
