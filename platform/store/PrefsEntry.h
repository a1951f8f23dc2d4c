// The values a progress store holds: integers, floats and texts under text keys.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

// The alternative held is the value's type; a read of another type sees the reader's default.
using PrefsValue = std::variant<int, float, std::string>;

// Keyed by text and sorted by key; std::less<> lets string views look keys up without a copy.
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

struct PrefsEntry {
    std::string key;
    PrefsValue value;
};

}  // namespace platform
