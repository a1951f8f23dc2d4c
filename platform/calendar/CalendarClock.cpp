/*
 * Supplies the current time, real or overridden, and converts between time points, local day
 * numbers and ISO text. Now, Set and UseSystemClock share one optional override. ParseIso works in
 * stages: IsoReader checks the shape, RangeProblem checks the values, and then the fields become a
 * time point, through mktime for local time or through DaysFromCivil when an offset was given. The
 * range check has to precede the conversion, which assumes a real date.
 */
#include "platform/calendar/CalendarClock.h"

#include <ctime>

namespace platform {
namespace {

// Empty means the system clock is in use. Being a function-local static, it is constructed on
// first use, whatever the order of static initialisation.
std::optional<CalendarClock::TimePoint>& Override() {
    static std::optional<CalendarClock::TimePoint> now;
    return now;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian), so day counts never depend on time zones.
int DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of its year.
    year -= month <= 2 ? 1 : 0;
    // Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, where plain division
    // would give 0.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the days in 400 years, and 719468 moves the zero to 1970-01-01. That date becomes
    // year 1969: era 4, year of era 369, day of year 306, day of era 135080, and 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The clock counts nanoseconds in 64 bits: about 292 years either side of 1970, whole years from 1678 to
// 2261.
constexpr int kFirstYear = 1678;
constexpr int kLastYear = 2261;

// `second` keeps its 0 when the text leaves the seconds out.
struct CivilTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Reads an ISO time's fixed-width fields from the front: digits only, so no sign or space slips into one.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : text_(text) {}

    // Exactly `count` decimal digits.
    bool Number(std::size_t count, int& value) {
        // The text is consumed only after each digit has passed; on failure it is untouched,
        // though `value` may hold a partial number.
        if (text_.size() < count) {
            return false;
        }
        value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (text_[i] < '0' || text_[i] > '9') {
                return false;
            }
            value = value * 10 + (text_[i] - '0');
        }
        text_.remove_prefix(count);
        return true;
    }
    // Takes `c` when it comes next.
    bool Take(char c) {
        if (text_.empty() || text_.front() != c) {
            return false;
        }
        text_.remove_prefix(1);
        return true;
    }
    bool AtEnd() const { return text_.empty(); }

private:
    std::string_view text_;
};

bool ReadCivilTime(IsoReader& in, CivilTime& time) {
    const bool dateAndTime = in.Number(4, time.year) && in.Take('-') && in.Number(2, time.month) &&
                             in.Take('-') && in.Number(2, time.day) && in.Take('T') &&
                             in.Number(2, time.hour) && in.Take(':') && in.Number(2, time.minute);
    // Seconds are optional, but once a second colon is taken two digits must follow.
    return dateAndTime && (!in.Take(':') || in.Number(2, time.second));
}

// Nothing (local time: no offset), "Z" or "+HH:MM" / "-HH:MM".
bool ReadZone(IsoReader& in, std::optional<int>& offsetMinutes) {
    if (in.AtEnd()) {
        offsetMinutes.reset();
        return true;
    }
    offsetMinutes = 0;
    if (in.Take('Z')) {
        return true;
    }
    // A sign of 0 means neither character came next, which the test below rejects.
    const int sign = in.Take('-') ? -1 : (in.Take('+') ? 1 : 0);
    int hours = 0;
    int minutes = 0;
    if (sign == 0 || !in.Number(2, hours) || !in.Take(':') || !in.Number(2, minutes) || hours > 23 ||
        minutes > 59) {
        return false;
    }
    // The sign covers hours and minutes together: "-05:30" gives -330.
    offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

// `month` must be 1 to 12, as it indexes the table; RangeProblem checks the month before calling
// this.
int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// What lies outside its range, naming the range; empty when all is well.
std::string RangeProblem(const CivilTime& time) {
    if (time.year < kFirstYear || time.year > kLastYear) {
        return "the year must be from " + std::to_string(kFirstYear) + " to " + std::to_string(kLastYear) +
               ", got " + std::to_string(time.year);
    }
    if (time.month < 1 || time.month > 12) {
        return "the month must be from 01 to 12, got " + std::to_string(time.month);
    }
    if (time.day < 1 || time.day > DaysInMonth(time.year, time.month)) {
        return "the day must be from 01 to " + std::to_string(DaysInMonth(time.year, time.month)) +
               " in that month, got " + std::to_string(time.day);
    }
    // Upper bounds suffice, since digits-only parsing cannot produce a negative number.
    if (time.hour > 23 || time.minute > 59 || time.second > 59) {
        return "the time must be from 00:00:00 to 23:59:59";
    }
    return {};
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

// The local date is counted as a plain calendar date, so neighbouring dates differ by exactly 1
// even when a clock change makes the day 23 or 25 hours long.
int CalendarClock::LocalDayNumber(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::optional<CalendarClock::TimePoint> CalendarClock::ParseIso(std::string_view text) {
    std::string ignored;
    return ParseIso(text, ignored);
}

std::optional<CalendarClock::TimePoint> CalendarClock::ParseIso(std::string_view text, std::string& error) {
    IsoReader in(text);
    CivilTime time;
    std::optional<int> offsetMinutes;
    // The final AtEnd rejects trailing text, such as anything after "Z".
    if (!ReadCivilTime(in, time) || !ReadZone(in, offsetMinutes) || !in.AtEnd()) {
        error =
            "expects YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS in digits, then nothing (local time), Z or "
            "+HH:MM; years " +
            std::to_string(kFirstYear) + " to " + std::to_string(kLastYear) +
            ", hours 00 to 23, minutes and seconds 00 to 59";
        return std::nullopt;
    }
    // Also clears the caller's earlier message when the fields are in range.
    error = RangeProblem(time);
    if (!error.empty()) {
        return std::nullopt;
    }
    // No offset means local time; an offset of 0, as from "Z", is a value and takes the UTC path
    // below.
    if (!offsetMinutes) {
        std::tm civil{};
        civil.tm_year = time.year - 1900;
        civil.tm_mon = time.month - 1;
        civil.tm_mday = time.day;
        civil.tm_hour = time.hour;
        civil.tm_min = time.minute;
        civil.tm_sec = time.second;
        civil.tm_isdst = -1;  // local time: let the zone rules decide
        const std::time_t local = std::mktime(&civil);
        if (local == -1) {
            error = "the local time zone has no such time";
            return std::nullopt;
        }
        return std::chrono::system_clock::from_time_t(local);
    }
    // The offset is subtracted to reach UTC: 1970-01-02T00:30+01:00 gives 86400 + 1800 - 3600 =
    // 84600, which is 23:30 the day before. The product is 64-bit because a 32-bit int would
    // overflow past day 24855.
    const long long utcSeconds =
        static_cast<long long>(DaysFromCivil(time.year, time.month, time.day)) * 86400 + time.hour * 3600 +
        time.minute * 60 + time.second - *offsetMinutes * 60;
    return std::chrono::system_clock::time_point(std::chrono::seconds(utcSeconds));
}

}  // namespace platform
