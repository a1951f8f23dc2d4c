/*
 * Works out from two stored numbers, the day of the last claim and its place in the run, whether a
 * reward is due and which one. The queries only read them; Claim writes both, flushes, and then
 * raises the event.
 */
#include "platform/calendar/DailyRewardCalendar.h"

#include "platform/calendar/CalendarClock.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace platform {
namespace {

// Lies below day 0, so with nothing stored a reward is due on any date from 1970 on.
constexpr int kNeverClaimed = -1;

int Today() {
    return CalendarClock::LocalDayNumber(CalendarClock::Now());
}

}  // namespace

bool DailyRewardCalendar::IsDue() const {
    return Today() > Prefs::GetInt(kLastClaimKey, kNeverClaimed);
}

int DailyRewardCalendar::DueDay() const {
    const int lastClaim = Prefs::GetInt(kLastClaimKey, kNeverClaimed);
    const int lastDay = Prefs::GetIntWithin(kLastDayKey, 0, 1, kDaysInRun);
    const bool consecutive = lastClaim != kNeverClaimed && Today() - 1 == lastClaim;
    // The remainder wraps the run: 3 gives 4, and 7 gives 7 % 7 + 1 = 1.
    return consecutive ? lastDay % kDaysInRun + 1 : 1;
}

int DailyRewardCalendar::TodaysDay() const {
    return IsDue() ? DueDay() : Prefs::GetIntWithin(kLastDayKey, 1, 1, kDaysInRun);
}

bool DailyRewardCalendar::Claim() {
    if (!IsDue()) {
        return false;
    }
    // Must be read before the claim is stored: once today is the last claim, DueDay no longer sees
    // a consecutive day and answers 1.
    const int day = DueDay();
    Prefs::SetInt(kLastClaimKey, Today());
    Prefs::SetInt(kLastDayKey, day);
    // A reward is worth keeping through a crash right after it is paid.
    Prefs::Flush();
    Log::Info("daily reward: claimed day " + std::to_string(day));
    // Raised last, so a handler that asks IsDue already finds today's reward claimed.
    onClaimPrize.Raise(day);
    return true;
}

DailyRewardEntry DailyRewardCalendar::GetEntry(int day) const {
    if (day < 1 || day > static_cast<int>(days.size())) {
        return {};
    }
    return days[static_cast<std::size_t>(day - 1)];
}

}  // namespace platform
