// Opens web addresses in the platform's browser, or records them when the game runs without a screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Main thread only.
class Browser {
public:
    // Hands `address` to the browser without waiting for it. Only absolute http and https addresses of
    // printable ASCII are accepted; anything else is refused with a warning naming the address and the
    // reason. False when refused or when the browser could not be launched (also logged).
    static bool Open(std::string_view address);

    // Headless: an accepted address is recorded instead of launched. Tests and headless runs turn it on.
    static void SetHeadless(bool headless);
    static bool IsHeadless();
    // The addresses accepted while headless, oldest first.
    static std::vector<std::string> OpenedAddresses();
    static void ClearRecorded();
};

}  // namespace platform
