/*
 * Turns recorded advertising calls into JSON, with each consent written as a word instead of the
 * number an enum would give by default.
 */
#include "platform/ads/AdCall.h"

#include <nlohmann/json.hpp>

namespace platform {

std::string_view ConsentName(AdConsent consent) {
    switch (consent) {
        case AdConsent::Unset:
            return "unset";
        case AdConsent::Granted:
            return "granted";
        case AdConsent::Refused:
            return "refused";
    }
    // Reached only by a value outside the three enumerators.
    return "unset";
}

void to_json(nlohmann::json& json, AdConsent consent) {
    json = ConsentName(consent);
}

void to_json(nlohmann::json& json, const AdCall& call) {
    json = {{"name", call.name},
            {"argument", call.argument},
            {"consent", call.consent},
            {"banner_consent", call.banner_consent}};
}

}  // namespace platform
