// The wall clock the daily reward reads: the system's local time, or a time that tests and automation set.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class CalendarClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // From now on Now() answers `now` (advancing with nothing: a test moves it explicitly).
    static void Set(TimePoint now);
    // Back to the system clock.
    static void UseSystemClock();

    // Days since 1970-01-01 of the local calendar date of `time` (the TZ setting's zone).
    static int LocalDayNumber(TimePoint time);
    // "2026-12-24T09:30:00" (local time; seconds optional) or with "Z"/"+01:00" for an explicit offset.
    // Only real dates and times the clock can hold (years 1678 to 2261) are read.
    static std::optional<TimePoint> ParseIso(std::string_view text);
    // The same, with what is wrong in `error` (naming the range a field is outside of) when nothing is read.
    static std::optional<TimePoint> ParseIso(std::string_view text, std::string& error);
};

}  // namespace platform
