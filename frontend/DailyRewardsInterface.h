// The daily-bonus panel: opens from the main menu, claims the due day through the calendar, shows the reward
// and pays it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class DailyRewardCalendar;
class Image;
class SceneObject;
class Text;
}  // namespace platform

// Sits on an object that stays active, so that every claim the calendar accepts is paid, even one made while
// the panel is closed; the calendar alone decides when a reward is due.
//
// What each day pays is fixed by its number (the calendar's entries are only shown):
//   1: the Stamp effect and 150 coins;  2: 300 coins;  3: 450 coins;
//   4: the first rifle of store indices 1, 2, 3 not yet owned (nothing when all three are);
//   5: a chapter: the chapter flags "ChapterUnlocked" + i are walked for i = 1 to 5 (chapter 0 is always
//      open, and the level selection never writes its flag); at the first that reads 0, "LevelsUnlocked"
//      rises to that chapter's first level, 5 * i, unless it is already higher (12 stays 12), so it never
//      falls; with all five flags set, nothing;
//   any other day: nothing.
class DailyRewardsInterface : public platform::Component {
public:
    platform::Ref<platform::DailyRewardCalendar> calendar;
    platform::Ref<platform::SceneObject> panel;   // the whole panel: the seven days and their buttons
    platform::Ref<platform::Button> claimButton;  // interactable while a reward is due
    platform::Ref<platform::Text> claimLabel;     // "CLAIM", or "CLAIMED" once today's reward is taken
    platform::Ref<platform::Text> message;        // what today holds, or when to come back
    // By day of the run (day 1 first): the mark of today's day, and the mark of a day already claimed.
    std::vector<platform::Ref<platform::SceneObject>> todayMarks;
    std::vector<platform::Ref<platform::SceneObject>> claimedMarks;
    platform::Ref<platform::SceneObject> panelReward;  // the reward panel
    platform::Ref<platform::Text> textReward;
    platform::Ref<platform::Image> imageReward;

    static constexpr int kLevelsPerChapter = 5;

    // The calendar's claim handler: shows the reward panel with the day's configured entry, then pays.
    void OnClaimPrize(int day);

    // The panel's buttons, each with the click effect first: the daily-bonus button opens the panel, claim
    // asks the calendar, and the close buttons hide the reward panel or the whole panel.
    void OpenPanel();
    void ClaimButtonClicked();
    void RewardPanelCloseClicked();
    void CloseButtonClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // "You got 150 Coins!", or "You got a new rifle!" for an entry without an amount.
    static std::string RewardText(int amount, const std::string& unit);
    void Pay(int day) const;
    static void PayCoins(int day, int coins);
    static void GrantRifle();
    static void UnlockNextChapter();
    // The claim button, its label, the message and the day marks as the calendar stands now.
    void RefreshPanel() const;
};
