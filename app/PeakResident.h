// The most memory the process has held resident so far, for the bench's report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

class PeakResident {
public:
    // The peak in MiB from the text of a /proc/PID/status file (its VmHWM line); none when the text has no
    // such line.
    static std::optional<double> FromStatus(std::string_view status);
    // This process's own, from /proc/self/status; none where the system does not give it.
    static std::optional<double> OfThisProcess();
    // ", peak resident 123.4 MiB" to close a bench report line, or nothing without a figure.
    static std::string ReportSuffix();
};

}  // namespace app
