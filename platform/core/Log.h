// Engine log: plain diagnostic lines, echoed to standard error and kept so tests and automation can read
// them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The process-wide log. Lines are kept in memory (the oldest are dropped past a cap) so that a test or the
// automation interface can ask what was logged since it last looked.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Every line still kept, oldest first.
    static std::vector<LogLine> Lines();
    // The lines logged since the previous call of TakeNew.
    static std::vector<LogLine> TakeNew();
    // True when a kept line equals `text` exactly.
    static bool Contains(std::string_view text);
    static void Clear();
    // Standard-error echo; on by default.
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace platform
