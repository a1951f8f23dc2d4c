#include "platform/calendar/CalendarClock.h"

#include <cstdio>
#include <ctime>

namespace platform {
namespace {

std::optional<CalendarClock::TimePoint>& Override() {
    static std::optional<CalendarClock::TimePoint> now;
    return now;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian), so day counts never depend on time zones.
int DaysFromCivil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

CalendarClock::TimePoint CalendarClock::Now() {
    return Override().value_or(std::chrono::system_clock::now());
}

void CalendarClock::Set(TimePoint now) {
    Override() = now;
}

void CalendarClock::UseSystemClock() {
    Override().reset();
}

int CalendarClock::LocalDayNumber(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::optional<CalendarClock::TimePoint> CalendarClock::ParseIso(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    const std::string copy(text);
    const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d%n:%2d%n", &year, &month, &day, &hour,
                                   &minute, &consumed, &second, &consumed);
    if (fields < 5 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60) {
        return std::nullopt;
    }
    const std::string_view zone = text.substr(static_cast<std::size_t>(consumed));
    std::tm civil{};
    civil.tm_year = year - 1900;
    civil.tm_mon = month - 1;
    civil.tm_mday = day;
    civil.tm_hour = hour;
    civil.tm_min = minute;
    civil.tm_sec = second;
    if (zone.empty()) {
        civil.tm_isdst = -1;  // local time: let the zone rules decide
        const std::time_t local = std::mktime(&civil);
        return local == -1 ? std::nullopt : std::optional(std::chrono::system_clock::from_time_t(local));
    }
    int offsetMinutes = 0;
    if (zone != "Z") {
        int offsetHours = 0, offsetRest = 0;
        char sign = 0;
        if (zone.size() != 6 ||
            std::sscanf(std::string(zone).c_str(), "%c%2d:%2d", &sign, &offsetHours, &offsetRest) != 3 ||
            (sign != '+' && sign != '-')) {
            return std::nullopt;
        }
        offsetMinutes = (sign == '-' ? -1 : 1) * (offsetHours * 60 + offsetRest);
    }
    const long long utcSeconds = static_cast<long long>(DaysFromCivil(year, month, day)) * 86400 +
                                 hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    return std::chrono::system_clock::time_point(std::chrono::seconds(utcSeconds));
}

}  // namespace platform
