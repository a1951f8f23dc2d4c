/*
 * Keeps log lines in one process-wide queue and echoes them to standard error. The three public
 * writers go through Write, which appends, trims the queue to its cap and advances the unread
 * count that TakeNew later uses to cut the new lines off the back.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace platform {
namespace {

constexpr std::size_t kMaxKeptLines = 10000;

struct LogState {
    std::deque<LogLine> lines;
    std::size_t unread = 0;  // lines at the back not yet handed out by TakeNew
    bool echo = true;
};

// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    state.lines.push_back({level, std::string(text)});
    // Must not exceed the lines kept, because TakeNew steps back this far from the end. With 10000
    // kept and unread, one more line leaves both at 10000.
    state.unread = std::min(state.unread + 1, kMaxKeptLines);
    if (state.lines.size() > kMaxKeptLines) {
        state.lines.pop_front();
    }
    if (state.echo) {
        // The explicit length is needed because a string_view need not end in a null.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

std::vector<LogLine> Log::Lines() {
    const LogState& state = State();
    return {state.lines.begin(), state.lines.end()};
}

std::vector<LogLine> Log::TakeNew() {
    LogState& state = State();
    std::vector<LogLine> fresh(state.lines.end() - static_cast<std::ptrdiff_t>(state.unread),
                               state.lines.end());
    state.unread = 0;
    return fresh;
}

bool Log::Contains(std::string_view text) {
    const LogState& state = State();
    return std::any_of(state.lines.begin(), state.lines.end(),
                       [text](const LogLine& line) { return line.text == text; });
}

void Log::Clear() {
    State().lines.clear();
    State().unread = 0;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace platform
