// The daily-bonus panel: what each claimed day shows and pays, and the panel's buttons around the calendar.
#include <gtest/gtest.h>

#include <string>

#include "frontend/DailyRewardsInterface.h"
#include "frontend/HeaderFooter.h"
#include "platform/calendar/CalendarClock.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/frontend/MenuFixture.h"

namespace platform {
namespace {

class DailyRewardsInterfaceTest : public MenuFixture {
protected:
    // Builds the panel under an inactive holder and activates it last, so that it is first enabled
    // with its calendar, window and reward fields already set. Every test starts with 40 coins on
    // 1 December 2026.
    DailyRewardsInterfaceTest() {
        CalendarClock::Set(*CalendarClock::ParseIso("2026-12-01T10:00:00Z"));
        // Stored before the header is added, since a header takes its totals from the stored
        // values when it is enabled.
        Prefs::SetInt("Coins", 40);
        Add<HeaderFooter>("Header");
        calendar_ = &Add<DailyRewardCalendar>("Calendar");
        // One entry per day in order, so index 0 is day 1. Days 1 to 3 pay coins, day 4 grants a
        // rifle and day 5 opens a chapter; days 6 and 7 only have something to show.
        calendar_->days = {{"Coins", 150, "coins_small"}, {"Coins", 300, "coins_medium"},
                           {"Coins", 450, "coins_large"}, {"Sniper Rifle", 0, "rifle"},
                           {"Chapter", 0, "chapter"},     {"Lucky Star", 0, "star"},
                           {"Golden Scope", 0, "scope"}};
        SceneObject& holder = AddInactive("DailyBonus");
        bonus_ = &holder.AddComponent<DailyRewardsInterface>();
        bonus_->calendar = calendar_;
        bonus_->panel = &AddInactive("Window", &holder);
        bonus_->claimButton = &Add<Button>("Claim", bonus_->panel.Get());
        SceneObject& reward = AddInactive("RewardPanel", &holder);
        bonus_->panelReward = &reward;
        bonus_->textReward = &Add<Text>("Text", &reward);
        bonus_->imageReward = &Add<Image>("Image", &reward);
        holder.SetActive(true);
    }
    // The clock setting is static and would outlast the fixture, leaving later tests on the fixed
    // date.
    ~DailyRewardsInterfaceTest() override { CalendarClock::UseSystemClock(); }

    // Needs a registered header, which the constructor provides by adding one before the panel.
    static int Coins() { return HeaderFooter::Instance->TotalCoins(); }
    static int Owned(int rifle) { return Prefs::GetInt("KEY_WEAPON_PURCHASED" + std::to_string(rifle), 0); }
    static int Unlocked() { return Prefs::GetInt("LevelsUnlocked", 0); }
    bool RewardShown() const { return bonus_->panelReward->IsActiveSelf(); }

    DailyRewardCalendar* calendar_ = nullptr;
    DailyRewardsInterface* bonus_ = nullptr;
};

// One coin day: the total expected after the claim and whether Stamped() should hold.
struct CoinDay {
    int day;
    int coins;  // after a claim with 40 coins
    bool stamp;
};

class CoinDayTest : public DailyRewardsInterfaceTest, public testing::WithParamInterface<CoinDay> {};

TEST_P(CoinDayTest, PaysTheDaysCoinsAndShowsItsEntry) {
    const CoinDay& c = GetParam();
    // Calls the prize handler directly, without a claim on the calendar, so days 2 and 3 can be
    // tested without moving the clock.
    bonus_->OnClaimPrize(c.day);
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(Coins(), c.coins);
    // The header's total and the stored value are checked separately, because a payment must reach
    // both.
    EXPECT_EQ(Prefs::GetInt("Coins", 0), c.coins);
    EXPECT_EQ(Stamped(), c.stamp);
    const DailyRewardEntry entry = calendar_->GetEntry(c.day);
    EXPECT_EQ(bonus_->textReward->text, "You got " + std::to_string(entry.reward) + " Coins!");
    EXPECT_EQ(bonus_->imageReward->sprite, entry.sprite);
}

// Each total is the starting 40 plus the day's amount: 40 + 150 = 190, 40 + 300 = 340 and 40 + 450
// = 490. Only day 1 is expected to stamp.
INSTANTIATE_TEST_SUITE_P(Days, CoinDayTest,
                         testing::Values(CoinDay{1, 190, true}, CoinDay{2, 340, false},
                                         CoinDay{3, 490, false}));

TEST_F(DailyRewardsInterfaceTest, DaysWithoutPayShowTheirEntryAndPayNothing) {
    // Days 6 and 7 are configured but pay nothing, while 0 and 8 lie just outside the run of
    // seven. Day 8 comes last, so the text checked after the loop is that of an unconfigured day.
    for (int day : {6, 7, 0, 8}) {
        // Hidden again on each pass, so that every claim has to show the reward panel itself.
        bonus_->panelReward->SetActive(false);
        bonus_->OnClaimPrize(day);
        EXPECT_TRUE(RewardShown()) << day;
    }
    EXPECT_EQ(Coins(), 40);
    EXPECT_FALSE(Stamped());
    EXPECT_EQ(Unlocked(), 0);
    EXPECT_EQ(bonus_->textReward->text, "You got !") << "a day the calendar does not configure";
    bonus_->OnClaimPrize(7);
    EXPECT_EQ(bonus_->textReward->text, "You got Golden Scope!");
    EXPECT_EQ(bonus_->imageReward->sprite, "scope");
}

TEST_F(DailyRewardsInterfaceTest, RifleDayGrantsTheFirstRifleNotOwned) {
    // With rifle 1 owned, the first claim must skip it and grant rifle 2, the second grants rifle
    // 3, and the third finds nothing left to give.
    Prefs::SetInt("KEY_WEAPON_PURCHASED1", 1);
    bonus_->OnClaimPrize(4);
    EXPECT_EQ(Owned(2), 1);
    EXPECT_EQ(Owned(3), 0) << "one rifle per claim";
    EXPECT_EQ(bonus_->textReward->text, "You got Sniper Rifle!");
    bonus_->OnClaimPrize(4);
    EXPECT_EQ(Owned(3), 1);
    bonus_->OnClaimPrize(4);
    EXPECT_FALSE(Prefs::HasKey("KEY_WEAPON_PURCHASED4")) << "with all three owned, nothing";
    EXPECT_EQ(Coins(), 40);
}

// One chapter claim. In these cases the result is the larger of the old frontier and five times
// the first unstamped chapter: with 5 levels unlocked and one stamp, chapter 2 gives 10.
struct ChapterCase {
    int unlocked;
    int stampedChapters;  // chapters 1..n already carry their unlock flag
    int after;
};

class ChapterDayTest : public DailyRewardsInterfaceTest, public testing::WithParamInterface<ChapterCase> {};

TEST_P(ChapterDayTest, OpensTheFirstUnstampedChapterAndNeverLowersTheFrontier) {
    Prefs::SetInt("LevelsUnlocked", GetParam().unlocked);
    for (int chapter = 1; chapter <= GetParam().stampedChapters; ++chapter) {
        Prefs::SetInt("ChapterUnlocked" + std::to_string(chapter), 1);
    }
    bonus_->OnClaimPrize(5);
    EXPECT_EQ(Unlocked(), GetParam().after) << GetParam().unlocked;
    EXPECT_TRUE(RewardShown());
}

INSTANTIATE_TEST_SUITE_P(Frontiers, ChapterDayTest,
                         testing::Values(ChapterCase{0, 0, 5}, ChapterCase{4, 0, 5}, ChapterCase{5, 1, 10},
                                         // Never lowered: chapter 1 is the first unstamped, yet 12 stays 12.
                                         ChapterCase{12, 0, 12}, ChapterCase{12, 2, 15},
                                         // Every chapter stamped: nothing more to give.
                                         ChapterCase{25, 5, 25}, ChapterCase{29, 5, 29}),
                         [](const testing::TestParamInfo<ChapterCase>& tested) {
                             // The frontier 12 occurs twice, so the stamp count is needed to keep
                             // the test names unique, as the framework demands.
                             return "From" + std::to_string(tested.param.unlocked) + "With" +
                                    std::to_string(tested.param.stampedChapters) + "Stamps";
                         });

TEST_F(DailyRewardsInterfaceTest, PanelClaimsThroughTheCalendarOncePerDay) {
    bonus_->OpenPanel();
    EXPECT_TRUE(Clicked());
    EXPECT_TRUE(bonus_->panel->IsActiveSelf());
    EXPECT_TRUE(bonus_->claimButton->interactable);
    bonus_->ClaimButtonClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(Coins(), 190);
    EXPECT_EQ(bonus_->textReward->text, "You got 150 Coins!");
    EXPECT_FALSE(bonus_->claimButton->interactable) << "nothing more is due today";
    // Goes straight to the handler past the disabled button, so the once-a-day limit must hold
    // without the button's help: the total stays at 40 + 150 = 190.
    bonus_->ClaimButtonClicked();
    EXPECT_EQ(Coins(), 190);

    // The two panels close separately: dismissing the reward leaves the calendar window open until
    // its own close button is used.
    bonus_->RewardPanelCloseClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(RewardShown());
    EXPECT_TRUE(bonus_->panel->IsActiveSelf());
    bonus_->CloseButtonClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(bonus_->panel->IsActiveSelf());
}

TEST_F(DailyRewardsInterfaceTest, ClaimMadeWhileThePanelIsClosedIsPaidAllTheSame) {
    // The window was never opened, but the holder that carries the component is active, so the
    // panel still receives the calendar's claim and pays 150.
    ASSERT_TRUE(calendar_->Claim());
    EXPECT_EQ(Coins(), 190);
    EXPECT_TRUE(RewardShown());
}

TEST_F(DailyRewardsInterfaceTest, NoPaymentOnceThePanelIsGone) {
    scene().Destroy(bonus_->GetSceneObject());
    // A frame runs after Destroy, so that the panel has gone before the calendar reports a claim.
    // The claim itself still succeeds; only the payment is missing.
    engine_.StepFrames(1);
    ASSERT_TRUE(calendar_->Claim());
    EXPECT_EQ(Coins(), 40) << "the handler left with its panel";
}

class DailyBonusPanelTest : public DailyRewardsInterfaceTest {
protected:
    // Adds the label, message and day marks after the base fixture has already enabled the panel.
    // The base tests open and claim without them, so the panel has to work with these fields
    // unset.
    DailyBonusPanelTest() {
        SceneObject* panel = bonus_->panel.Get();
        bonus_->claimLabel = &Add<Text>("ClaimLabel", panel);
        bonus_->message = &Add<Text>("Message", panel);
        for (int day = 1; day <= DailyRewardCalendar::kDaysInRun; ++day) {
            bonus_->todayMarks.push_back(&AddInactive("Today" + std::to_string(day), panel));
            bonus_->claimedMarks.push_back(&AddInactive("Claimed" + std::to_string(day), panel));
        }
    }
    // The days whose mark shows, 1-based.
    static std::vector<int> Marked(const std::vector<Ref<SceneObject>>& marks) {
        std::vector<int> days;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (marks[i]->IsActiveSelf()) {
                // The marks were pushed from day 1 on, so index 0 stands for day 1.
                days.push_back(static_cast<int>(i) + 1);
            }
        }
        return days;
    }
};

TEST_F(DailyBonusPanelTest, PanelShowsTodaysDayAndOnceClaimedSaysSoUntilTomorrow) {
    bonus_->OpenPanel();
    EXPECT_EQ(bonus_->claimLabel->text, "CLAIM");
    EXPECT_EQ(bonus_->message->text, "Day 1 is ready: claim your reward!");
    EXPECT_EQ(Marked(bonus_->todayMarks), std::vector<int>{1});
    EXPECT_EQ(Marked(bonus_->claimedMarks), std::vector<int>{});

    bonus_->ClaimButtonClicked();
    EXPECT_FALSE(bonus_->claimButton->interactable);
    EXPECT_EQ(bonus_->claimLabel->text, "CLAIMED");
    EXPECT_EQ(bonus_->message->text, "Claimed! Come back tomorrow for day 2.");
    // Today's mark stays on the day just claimed; it moves on only when the date does.
    EXPECT_EQ(Marked(bonus_->todayMarks), std::vector<int>{1});
    EXPECT_EQ(Marked(bonus_->claimedMarks), std::vector<int>{1});

    bonus_->CloseButtonClicked();
    // Moves the clock on by exactly one day, so the run continues with day 2. The panel is closed
    // first and opened again after the change, and that opening has to bring the new day's state.
    CalendarClock::Set(*CalendarClock::ParseIso("2026-12-02T10:00:00Z"));
    bonus_->OpenPanel();
    EXPECT_TRUE(bonus_->claimButton->interactable);
    EXPECT_EQ(bonus_->claimLabel->text, "CLAIM");
    EXPECT_EQ(Marked(bonus_->todayMarks), std::vector<int>{2});
    EXPECT_EQ(Marked(bonus_->claimedMarks), std::vector<int>{1}) << "yesterday's claim stays marked";
}

TEST_F(DailyBonusPanelTest, TheSeventhDayPointsBackToTheFirst) {
    // Writes the calendar's own keys to stand at day 7, claimed today, instead of playing through
    // a week. The panel therefore opens in its claimed state, and the next day wraps from 7 to 1
    // rather than going on to 8.
    Prefs::SetInt(DailyRewardCalendar::kLastClaimKey, CalendarClock::LocalDayNumber(CalendarClock::Now()));
    Prefs::SetInt(DailyRewardCalendar::kLastDayKey, 7);
    bonus_->OpenPanel();
    EXPECT_EQ(bonus_->message->text, "Claimed! Come back tomorrow for day 1.");
    EXPECT_EQ(Marked(bonus_->claimedMarks), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace platform
