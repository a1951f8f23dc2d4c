/*
 * Runs the daily bonus from button press to payment. The claim button only asks the calendar; an
 * accepted claim comes back through onClaimPrize to OnClaimPrize, which shows the reward, pays it
 * by day number and redraws the panel. Coins go through the header bar, while rifles and chapters
 * are written straight to the store. The panel keeps no state of its own about what is due:
 * RefreshPanel asks the calendar each time.
 */
#include "frontend/DailyRewardsInterface.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "data/EconomyManager.h"
#include "data/Progress.h"
#include "data/StoredNumbers.h"
#include "frontend/HeaderFooter.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Prefs;
using SingleSceneTemplate::Constants;

namespace {

constexpr int kFirstRewardRifle = 1;  // store indices the rifle day may grant, in order
constexpr int kLastRewardRifle = 3;
// 30 levels / 5 per chapter = 6 chapters, indices 0 to 5.
constexpr int kChapterCount = static_cast<int>(SingleSceneTemplate::EconomyManager::kLevelCount) /
                              DailyRewardsInterface::kLevelsPerChapter;

void Click() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
}

// Lets a scene leave any of these references unset; an empty one is skipped.
void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void DailyRewardsInterface::OnEnable() {
    if (calendar) {
        calendar->onClaimPrize.Add(this, &DailyRewardsInterface::OnClaimPrize);
    }
}

void DailyRewardsInterface::OnDisable() {
    // Mirrors OnEnable, so that disabling and enabling again does not leave two handlers and pay
    // one claim twice.
    if (calendar) {
        calendar->onClaimPrize.Remove(this, &DailyRewardsInterface::OnClaimPrize);
    }
}

std::string DailyRewardsInterface::RewardText(int amount, const std::string& unit) {
    return amount >= 1 ? "You got " + std::to_string(amount) + " " + unit + "!" : "You got " + unit + "!";
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    SetShown(panelReward, true);
    // Without a calendar a default entry stands in, which affects only the picture and text; the
    // payment below depends on the day alone.
    const platform::DailyRewardEntry entry =
        calendar ? calendar->GetEntry(day) : platform::DailyRewardEntry{};
    if (imageReward) {
        imageReward->sprite = entry.sprite;
    }
    if (textReward) {
        textReward->text = RewardText(entry.reward, entry.unit);
    }
    Pay(day);
    // Claiming changes what the calendar reports, so the button, message and marks are drawn
    // again.
    RefreshPanel();
}

void DailyRewardsInterface::Pay(int day) const {
    switch (day) {
        case 1:
            SoundManager::PlayFX(SoundManager::FX::Stamp);
            PayCoins(day, 150);
            break;
        case 2:
            PayCoins(day, 300);
            break;
        case 3:
            PayCoins(day, 450);
            break;
        case 4:
            GrantRifle();
            break;
        case 5:
            UnlockNextChapter();
            break;
        default:
            break;
    }
}

void DailyRewardsInterface::PayCoins(int day, int coins) {
    HeaderFooter* header = HeaderFooter::Instance.Get();
    if (header == nullptr) {
        platform::Log::Error("daily bonus: no header bar is registered, so the " + std::to_string(coins) +
                             " coins of day " + std::to_string(day) + " cannot be paid");
        return;
    }
    // Reads the balance and writes it back through the header's own accessors. The addition
    // saturates, so a balance near int's maximum stops there instead of wrapping.
    header->TotalCoins(StoredNumbers::SaturatingAdd(header->TotalCoins(), coins));
}

void DailyRewardsInterface::GrantRifle() {
    for (int rifle = kFirstRewardRifle; rifle <= kLastRewardRifle; ++rifle) {
        const std::string key = Constants::IndexedKey(Constants::KEY_WEAPON_PURCHASED, rifle);
        // Only 1 counts as owned, the same test Progress uses. With rifle 1 owned and 2 not, this
        // marks 2 and returns, so a claim grants at most one rifle.
        if (Prefs::GetInt(key, 0) != 1) {
            Prefs::SetInt(key, 1);
            return;
        }
    }
}

void DailyRewardsInterface::UnlockNextChapter() {
    for (int chapter = 1; chapter < kChapterCount; ++chapter) {
        if (Prefs::GetInt(Constants::IndexedKey(Constants::chapterUnlocked, chapter), 0) == 0) {
            const int unlocked =
                Prefs::GetIntWithin(Constants::levelsUnlocked, 0, 0, Progress::kLevelFrontierMax);
            // With chapter 1's flag set, chapter 2's at 0 and a frontier of 7, this stores max(7,
            // 10) = 10. The chapter flag itself is not written here.
            Prefs::SetInt(Constants::levelsUnlocked, std::max(unlocked, chapter * kLevelsPerChapter));
            return;
        }
    }
}

void DailyRewardsInterface::OpenPanel() {
    Click();
    SetShown(panel, true);
    RefreshPanel();
}

void DailyRewardsInterface::ClaimButtonClicked() {
    Click();
    // Nothing is paid here; payment waits for the calendar's event.
    if (calendar) {
        calendar->Claim();
    }
}

void DailyRewardsInterface::RewardPanelCloseClicked() {
    Click();
    SetShown(panelReward, false);
}

void DailyRewardsInterface::CloseButtonClicked() {
    Click();
    SetShown(panel, false);
}

void DailyRewardsInterface::RefreshPanel() const {
    if (!calendar) {
        return;
    }
    const bool due = calendar->IsDue();
    const int today = calendar->TodaysDay();
    if (claimButton) {
        claimButton->interactable = due;
    }
    if (claimLabel) {
        claimLabel->text = due ? "CLAIM" : "CLAIMED";
    }
    if (message) {
        // The remainder wraps the last day to the first: in a run of seven, day 3 gives 4 and day
        // 7 gives 1.
        const int tomorrow = today % platform::DailyRewardCalendar::kDaysInRun + 1;
        message->text = due ? "Day " + std::to_string(today) + " is ready: claim your reward!"
                            : "Claimed! Come back tomorrow for day " + std::to_string(tomorrow) + ".";
    }
    // Marks are 0-based and days 1-based, so mark i belongs to day i + 1. Looping over the list's
    // own size allows a scene with fewer marks.
    for (std::size_t i = 0; i < todayMarks.size(); ++i) {
        SetShown(todayMarks[i], static_cast<int>(i) + 1 == today);
    }
    // The days of this run before today are taken, and today's too once claimed.
    const int claimedDays = due ? today - 1 : today;
    // On day 3, marks 0 and 1 show while the reward is due, and mark 2 joins them once it is
    // claimed.
    for (std::size_t i = 0; i < claimedMarks.size(); ++i) {
        SetShown(claimedMarks[i], static_cast<int>(i) < claimedDays);
    }
}
