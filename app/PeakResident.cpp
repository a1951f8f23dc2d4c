/*
 * Turns the kernel's VmHWM line into MiB and then into a report suffix. ReportSuffix asks
 * OfThisProcess, which reads the whole status text and hands it to FromStatus. A file that does
 * not open, a missing line or a malformed number travels up as an empty optional and ends as an
 * empty suffix.
 */
#include "app/PeakResident.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {

std::optional<double> PeakResident::FromStatus(std::string_view status) {
    constexpr std::string_view kKey = "VmHWM:";
    for (std::size_t start = 0; start < status.size();) {
        // Without a final newline find gives npos, which min cuts to the text's size; start then
        // lands past the end and the loop stops.
        const std::size_t end = std::min(status.find('\n', start), status.size());
        std::string_view line = status.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with(kKey)) {
            continue;
        }
        line.remove_prefix(kKey.size());
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        long long kibibytes = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kibibytes);
        // The unit must follow the digits exactly: "VmHWM:  2048 kB" gives 2048 / 1024 = 2.0 MiB.
        if (error != std::errc() || std::string_view(rest, line.data() + line.size()) != " kB") {
            return std::nullopt;
        }
        return static_cast<double>(kibibytes) / 1024.0;
    }
    return std::nullopt;
}

std::optional<double> PeakResident::OfThisProcess() {
    std::ifstream file("/proc/self/status");
    std::ostringstream text;
    text << file.rdbuf();
    return FromStatus(text.str());
}

std::string PeakResident::ReportSuffix() {
    const std::optional<double> peak = OfThisProcess();
    if (!peak) {
        return "";
    }
    char text[64];
    std::snprintf(text, sizeof text, ", peak resident %.1f MiB", *peak);
    return text;
}

}  // namespace app
