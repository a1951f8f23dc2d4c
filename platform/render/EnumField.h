// Scene-file fields of the render enumerations: numbers in declaration order, checked against the range.
#pragma once

#include <string>

#include "platform/core/FieldTraits.h"

namespace platform {

// A FieldTraits base for an enumeration whose values run from 0 to `kLast`; a number outside that range fails
// the load with the range in the message, instead of reaching the renderer as a kind that does not exist.
template <typename E, E kLast>
struct BoundedEnumField {
    static constexpr const char* kKind = "int";
    static bool Read(const nlohmann::json& v, E& out, FieldSite& site, std::string& error) {
        int number = 0;
        if (!FieldTraits<int>::Read(v, number, site, error)) {
            return false;
        }
        if (number < 0 || number > static_cast<int>(kLast)) {
            error =
                "expects 0 to " + std::to_string(static_cast<int>(kLast)) + ", got " + std::to_string(number);
            return false;
        }
        out = static_cast<E>(number);
        return true;
    }
    static nlohmann::json Write(const E& v) { return static_cast<int>(v); }
};

}  // namespace platform
