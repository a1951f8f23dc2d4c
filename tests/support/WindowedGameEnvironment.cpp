/*
 * Edits its own copy of an environment list so that the ASAN_OPTIONS entry ends with
 * detect_leaks=0.
 */
#include "tests/support/WindowedGameEnvironment.h"

#include <algorithm>

namespace platform {

std::vector<std::string> WithoutLeakCheck(std::vector<std::string> environment) {
    constexpr std::string_view kName = "ASAN_OPTIONS=";
    const auto options = std::find_if(environment.begin(), environment.end(),
                                      [&](const std::string& entry) { return entry.starts_with(kName); });
    // Coming last, the option overrides an earlier detect_leaks=1. A colon separates it from
    // existing options, but not from a bare "ASAN_OPTIONS=".
    if (options == environment.end()) {
        environment.push_back(std::string(kName) + "detect_leaks=0");
    } else {
        *options += options->size() == kName.size() ? "detect_leaks=0" : ":detect_leaks=0";
    }
    return environment;
}

}  // namespace platform
