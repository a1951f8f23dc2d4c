#include "platform/services/Browser.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;  // posix_spawnp hands the game's environment on to the browser launcher

namespace platform {
namespace {

struct BrowserState {
    bool headless = false;
    std::vector<std::string> opened;  // accepted addresses while headless
};

BrowserState& State() {
    static BrowserState state;
    return state;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The part between "//" and the path, query or fragment, less any user information and port.
std::string_view HostOf(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    return authority.substr(0, authority.find(':'));
}

// The address as it can be shown in a log line: control and non-ASCII bytes as \xNN.
std::string Shown(std::string_view address) {
    std::string shown;
    for (const char c : address) {
        if (c >= ' ' && c < 0x7f) {
            shown += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            shown += escaped;
        }
    }
    return shown;
}

// Why `address` must not be handed to the browser, or nothing when it may.
std::optional<std::string_view> RefusalReason(std::string_view address) {
    if (address.empty()) {
        return "the address is empty";
    }
    const bool printable = std::all_of(address.begin(), address.end(), [](char c) {
        return c > ' ' && c < 0x7f;  // no space, control character or byte beyond ASCII
    });
    if (!printable) {
        return "it holds a space, a control character or a non-ASCII byte";
    }
    std::string_view rest;
    if (StartsWithIgnoringCase(address, "https://")) {
        rest = address.substr(std::strlen("https://"));
    } else if (StartsWithIgnoringCase(address, "http://")) {
        rest = address.substr(std::strlen("http://"));
    } else {
        return "only absolute http and https addresses are opened";
    }
    if (HostOf(rest).empty()) {
        return "it names no host";
    }
    return std::nullopt;
}

// Launches the desktop's opener directly, with an argument vector and no shell, so nothing in the address is
// ever interpreted. The opener usually exits within moments, but may live on as the browser itself; a
// detached thread waits for exactly this child, so no zombie stays behind and the game never blocks. Chosen
// over a double fork (forking a process that runs audio and render threads is hazardous) and over SIGCHLD
// handling (the signal disposition is process-wide and would steal other code's children).
bool Launch(std::string address) {
    char opener[] = "xdg-open";
    char* arguments[] = {opener, address.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, opener, nullptr, nullptr, arguments, environ);
    if (error != 0) {
        Log::Warning("browser: cannot launch xdg-open for " + address + ": " + std::strerror(error));
        return false;
    }
    try {
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    } catch (const std::system_error& failure) {
        Log::Warning(std::string("browser: xdg-open launched, but it will stay a zombie when it ends: ") +
                     failure.what());
    }
    return true;
}

}  // namespace

bool Browser::Open(std::string_view address) {
    if (const std::optional<std::string_view> reason = RefusalReason(address)) {
        Log::Warning("browser: refused to open \"" + Shown(address) + "\": " + std::string(*reason));
        return false;
    }
    BrowserState& state = State();
    if (state.headless) {
        state.opened.emplace_back(address);
        return true;
    }
    return Launch(std::string(address));
}

void Browser::SetHeadless(bool headless) {
    State().headless = headless;
}

bool Browser::IsHeadless() {
    return State().headless;
}

std::vector<std::string> Browser::OpenedAddresses() {
    return State().opened;
}

void Browser::ClearRecorded() {
    State().opened.clear();
}

}  // namespace platform
