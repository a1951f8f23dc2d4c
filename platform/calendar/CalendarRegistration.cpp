/*
 * Makes the daily-reward calendar usable from scene files. The FieldTraits specialisation converts
 * one reward entry to and from JSON, and the registration ties the component's name to its `days`
 * field and its Claim operation.
 */
#include "platform/calendar/CalendarRegistration.h"

#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

// A day's entry in a scene file: {"unit": "Coins", "reward": 150, "sprite": "coins"}.
template <>
struct FieldTraits<DailyRewardEntry> {
    static constexpr const char* kKind = "daily reward";
    // A key that is absent leaves its member as it was. Keys are applied one at a time, so a
    // failure can leave `out` partly filled.
    static bool Read(const nlohmann::json& v, DailyRewardEntry& out, FieldSite& site, std::string& error) {
        if (!v.is_object()) {
            error =
                "expects {\"unit\": text, \"reward\": number, \"sprite\": text}, got " + detail::JsonKind(v);
            return false;
        }
        for (const auto& [key, value] : v.items()) {
            // The last branch uses the comma operator to set the error and yield false, so a
            // misspelt key fails the read instead of being ignored.
            const bool read = key == "unit"     ? FieldTraits<std::string>::Read(value, out.unit, site, error)
                              : key == "reward" ? FieldTraits<int>::Read(value, out.reward, site, error)
                              : key == "sprite"
                                  ? FieldTraits<std::string>::Read(value, out.sprite, site, error)
                                  : (error = "unknown key '" + key + "'", false);
            if (!read) {
                // Prefixes the key to the inner message, so the reader learns which member was at
                // fault.
                error = "\"" + key + "\": " + error;
                return false;
            }
        }
        return true;
    }
    static nlohmann::json Write(const DailyRewardEntry& v) {
        return {{"unit", v.unit}, {"reward", v.reward}, {"sprite", v.sprite}};
    }
};

// Registering Claim as an operation lets Component::Invoke find it by name.
void RegisterCalendarComponents() {
    TypeRegistry::Get()
        .Register<DailyRewardCalendar>("DailyRewardCalendar")
        .Field("days", &DailyRewardCalendar::days)
        .Operation("Claim", &DailyRewardCalendar::Claim);
}

}  // namespace platform
