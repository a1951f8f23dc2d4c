// Decides when the daily reward is due and which day of the seven-day run it is, and reports each claim.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

// What the panel shows for one day: a name, an amount and a picture. Display only.
struct DailyRewardEntry {
    std::string unit;
    int reward = 0;
    std::string sprite;
};

// Rules: one reward per local calendar day. A claim on the day after the previous claim advances the run
// (days 1 to 7, then 1 again); a claim after a missed day starts again at day 1. A clock set back before the
// last claim makes nothing due until that day has passed, so moving the clock back pays nothing twice.
// The calendar keeps two stored keys of its own (kLastClaimKey, kLastDayKey).
class DailyRewardCalendar : public Component {
public:
    static constexpr const char* kLastClaimKey =
        "DailyRewardLastClaimDay";                                    // local day number of the last claim
    static constexpr const char* kLastDayKey = "DailyRewardLastDay";  // 1..7: the day then claimed
    static constexpr int kDaysInRun = 7;

    std::vector<DailyRewardEntry> days;  // configured entries, day 1 first

    // Raised with the 1-based day of each accepted claim.
    Event<void(int)> onClaimPrize;

    bool IsDue() const;
    // The day a claim now would pay (1..7).
    int DueDay() const;
    // The day of the run that today stands for (1..7): the due day while a reward is due, else the day that
    // was claimed last (today, or on a later date when the clock was set back).
    int TodaysDay() const;
    // Claims the due reward; false (and nothing raised) when none is due.
    bool Claim();
    // The configured entry of `day` (1-based); an empty entry when the scene configured none.
    DailyRewardEntry GetEntry(int day) const;
};

}  // namespace platform
