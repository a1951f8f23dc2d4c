// The daily reward's cadence: once per local day, a seven-day run, a restart after a missed day.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/calendar/CalendarClock.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "tests/support/EngineFixture.h"

namespace platform {
namespace {

class CalendarTest : public EngineFixture {
protected:
    CalendarTest() {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        calendar.onClaimPrize.Add([this](int day) { claimed.push_back(day); });
    }

    void At(const char* iso) { CalendarClock::Set(*CalendarClock::ParseIso(iso)); }

    DailyRewardCalendar& calendar = scene().CreateObject("Calendar").AddComponent<DailyRewardCalendar>();
    std::vector<int> claimed;
};

TEST_F(CalendarTest, ConsecutiveDaysRunFromOneToSevenAndStartAgain) {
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
    At("2026-12-04T10:00");
    EXPECT_EQ(calendar.DueDay(), 1);
    calendar.Claim();
    EXPECT_EQ(claimed, (std::vector<int>{1, 2, 1}));
}

TEST_F(CalendarTest, ClockSetBackPaysNothingTwice) {
    At("2026-12-10T10:00");
    calendar.Claim();
    At("2026-12-05T10:00");
    EXPECT_FALSE(calendar.Claim());
    EXPECT_EQ(claimed.size(), 1u);
}

TEST_F(CalendarTest, TodaysDayIsTheDueDayUntilClaimedAndThenTheDayClaimed) {
    At("2026-12-01T10:00");
    EXPECT_EQ(calendar.TodaysDay(), 1) << "a fresh install";
    calendar.Claim();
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
    EXPECT_EQ(CalendarClock::ParseIso("2026-12-24T09:30Z")->time_since_epoch(),
              CalendarClock::ParseIso("2026-12-24T10:30+01:00")->time_since_epoch());
    for (const char* bad : {"", "yesterday", "2026-13-01T00:00", "2026-12-24", "2026-12-24T09:30+0100"}) {
        EXPECT_FALSE(CalendarClock::ParseIso(bad)) << bad;
    }
}

}  // namespace
}  // namespace platform
