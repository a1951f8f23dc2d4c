// The daily reward's cadence: once per local day, a seven-day run, a restart after a missed day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/calendar/CalendarClock.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "tests/support/EngineFixture.h"

namespace platform {
namespace {

// Ties a calendar component to a settable clock and collects the prize days it announces. The
// members below are initialised before the constructor body runs, so the calendar already exists
// when the store is swapped and must look up the current store when asked.
class CalendarTest : public EngineFixture {
protected:
    // A store of its own, so no claim of an earlier test counts in this one.
    CalendarTest() {
        Prefs::Use(PrefsStore::InMemory());
        // The local day is decided in this zone whatever the host is set to. The C library takes
        // up the new value at tzset().
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        calendar.onClaimPrize.Add([this](int day) { claimed.push_back(day); });
    }
    // The set time is shared by the whole process, so it is given back here and does not reach
    // later tests.
    ~CalendarTest() override { CalendarClock::UseSystemClock(); }

    // Dereferences the parse result unchecked, so the text must be valid. A time without an offset
    // is read as local time.
    void At(const char* iso) { CalendarClock::Set(*CalendarClock::ParseIso(iso)); }

    DailyRewardCalendar& calendar = scene().CreateObject("Calendar").AddComponent<DailyRewardCalendar>();
    std::vector<int> claimed;
};

TEST_F(CalendarTest, ConsecutiveDaysRunFromOneToSevenAndStartAgain) {
    // Dates count, not elapsed hours: the second and third claims are one minute apart across
    // midnight, while the first two are almost 38 hours apart, and both pairs are consecutive
    // days. The eighth claim wraps to day 1.
    const char* days[] = {"2026-12-01T10:00", "2026-12-02T23:59", "2026-12-03T00:00", "2026-12-04T12:00",
                          "2026-12-05T12:00", "2026-12-06T12:00", "2026-12-07T12:00", "2026-12-08T12:00"};
    for (const char* day : days) {
        At(day);
        EXPECT_TRUE(calendar.Claim()) << day;
    }
    EXPECT_EQ(claimed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
}

TEST_F(CalendarTest, OneClaimPerLocalDay) {
    At("2026-12-01T00:30");
    EXPECT_TRUE(calendar.Claim());
    // Twenty-three hours later but still the same local date, so nothing is due and a claim is
    // refused without raising the event.
    At("2026-12-01T23:30");
    EXPECT_FALSE(calendar.IsDue());
    EXPECT_FALSE(calendar.Claim());
    // 23:30 UTC is already the next day in Berlin.
    At("2026-12-01T23:30Z");
    EXPECT_TRUE(calendar.Claim());
    EXPECT_EQ(claimed, (std::vector<int>{1, 2}));
}

TEST_F(CalendarTest, MissedDayStartsTheRunAgain) {
    At("2026-12-01T10:00");
    calendar.Claim();
    At("2026-12-02T10:00");
    calendar.Claim();
    // The 3rd was skipped, so the run is back at day 1 as soon as the clock is read, before any
    // claim is made.
    At("2026-12-04T10:00");
    EXPECT_EQ(calendar.DueDay(), 1);
    calendar.Claim();
    EXPECT_EQ(claimed, (std::vector<int>{1, 2, 1}));
}

TEST_F(CalendarTest, ClockSetBackPaysNothingTwice) {
    At("2026-12-10T10:00");
    calendar.Claim();
    // The date differs from the last claimed one but lies before it. Testing for a different day
    // would pay again here; only a later day may.
    At("2026-12-05T10:00");
    EXPECT_FALSE(calendar.Claim());
    EXPECT_EQ(claimed.size(), 1u);
}

TEST_F(CalendarTest, TodaysDayIsTheDueDayUntilClaimedAndThenTheDayClaimed) {
    At("2026-12-01T10:00");
    EXPECT_EQ(calendar.TodaysDay(), 1) << "a fresh install";
    calendar.Claim();
    // After a claim the answer stays on the day just paid instead of moving on to tomorrow's.
    EXPECT_EQ(calendar.TodaysDay(), 1);
    At("2026-12-02T10:00");
    EXPECT_EQ(calendar.TodaysDay(), 2);
    calendar.Claim();
    EXPECT_EQ(calendar.TodaysDay(), 2);
    At("2026-12-05T10:00");
    EXPECT_EQ(calendar.TodaysDay(), 1) << "a missed day starts the run again";
}

TEST(CalendarClockTest, ParsesIsoTimesAndRejectsNonsense) {
    EXPECT_TRUE(CalendarClock::ParseIso("2026-12-24T09:30:15"));
    EXPECT_TRUE(CalendarClock::ParseIso("2026-12-24T09:30+01:00"));
    // The offset is subtracted to reach UTC: 10:30 at +01:00 is 09:30Z, the same instant.
    EXPECT_EQ(CalendarClock::ParseIso("2026-12-24T09:30Z")->time_since_epoch(),
              CalendarClock::ParseIso("2026-12-24T10:30+01:00")->time_since_epoch());
    EXPECT_TRUE(CalendarClock::ParseIso("2028-02-29T00:00Z")) << "a leap day";
    // The first and last years of the accepted range; the years just outside, such as 1677, are in
    // the table below.
    EXPECT_TRUE(CalendarClock::ParseIso("1678-01-01T00:00Z"));
    EXPECT_TRUE(CalendarClock::ParseIso("2261-12-31T23:59:59Z"));
    // Each reason is a part of the expected message. The signed fields ("-1", "-5", "-001") keep
    // the right length, so a parser that reads them as numbers would let them through. 2100 is
    // divisible by 100 but not by 400, so its February has 28 days.
    const std::pair<const char*, const char*> bad[] = {
        {"", "expects YYYY-MM-DDTHH:MM"},
        {"yesterday", "expects YYYY-MM-DDTHH:MM"},
        {"2026-12-24", "expects YYYY-MM-DDTHH:MM"},
        {"2026-12-24T09:30+0100", "expects YYYY-MM-DDTHH:MM"},
        {"2026-12-24T-1:30", "hours 00 to 23"},
        {"2026-12-24T09:-5", "minutes and seconds 00 to 59"},
        {"-001-12-24T09:30", "years 1678 to 2261"},
        {"2026-12-24T09:30:00 ", "expects YYYY-MM-DDTHH:MM"},
        {"2026-13-01T00:00", "the month must be from 01 to 12, got 13"},
        {"2026-02-30T00:00", "the day must be from 01 to 28 in that month, got 30"},
        {"2100-02-29T00:00", "the day must be from 01 to 28 in that month, got 29"},
        {"2026-04-31T00:00", "the day must be from 01 to 30 in that month, got 31"},
        {"2026-12-24T24:00", "the time must be from 00:00:00 to 23:59:59"},
        {"2026-12-24T09:30:60", "the time must be from 00:00:00 to 23:59:59"},
        {"2026-12-24T09:30+24:00", "expects YYYY-MM-DDTHH:MM"},
        {"1677-12-31T23:59Z", "the year must be from 1678 to 2261, got 1677"},
        {"9999-01-01T00:00", "the year must be from 1678 to 2261, got 9999"},
        {"0000-01-01T00:00Z", "the year must be from 1678 to 2261, got 0"},
    };
    for (const auto& [text, reason] : bad) {
        std::string error;
        EXPECT_FALSE(CalendarClock::ParseIso(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
}

// A stored number is clamped to 1 to 7 before the next day is worked out: -3 reads as 1 and leads
// to 2, while 12 reads as 7 and wraps to 1.
TEST_F(CalendarTest, AStoredDayOutsideTheRunReadsAsTheNearestDayOfItWithAWarning) {
    struct Case {
        int stored;
        int readAs;
        int next;
    };
    for (const Case c : {Case{-3, 1, 2}, Case{12, 7, 1}}) {
        // An empty store each round, so the claim on 1 December is a first claim both times.
        Prefs::Use(PrefsStore::InMemory());
        At("2026-12-01T10:00");
        calendar.Claim();
        // Replaces only the day number. The date of the claim stays, so 2 December still counts as
        // the following day.
        Prefs::SetInt(DailyRewardCalendar::kLastDayKey, c.stored);
        // Cleared after the write, so the warning looked for below must come from reading the
        // value.
        Log::Clear();
        EXPECT_EQ(calendar.TodaysDay(), c.readAs) << c.stored;
        At("2026-12-02T10:00");
        EXPECT_EQ(calendar.DueDay(), c.next) << c.stored;
        EXPECT_TRUE(Log::Contains("progress store: \"DailyRewardLastDay\" holds " + std::to_string(c.stored) +
                                  ", outside 1 to 7; it reads as " + std::to_string(c.readAs)))
            << c.stored;
    }
}

}  // namespace
}  // namespace platform
