// The level selection screen: opening chapters, selecting levels, unlock stamps and the rewarded unlock.
#include "frontend/LevelSelection.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <string>

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "data/EconomyManager.h"
#include "data/Progress.h"
#include "data/SessionManager.h"
#include "platform/ads/Ads.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/DovAdSdkHelper.h"

namespace SingleSceneTemplate {
namespace {

using platform::Prefs;

// The chapter covers are refreshed in steps of five levels whatever the scene's chapter size says.
constexpr int kCoverStep = 5;
// Replaces an unusable scene value in OnCreate.
constexpr int kDefaultLevelsInChapter = 5;
constexpr float kStampDelay = 1.0f;
// Children of the scene nodes, by their place.
constexpr int kHighlightChild = 0;
// Child positions differ between the two lists: child 1 is the lock cover of a chapter but the
// cleared mark of a level, and child 3 is the stamp mark of a chapter but the lock cover of a
// level.
constexpr int kChapterCoverChild = 1;
constexpr int kChapterStampChild = 3;
constexpr int kClearedMarkChild = 1;
constexpr int kLevelCoverChild = 3;

int StoredLevelsUnlocked() {
    return Prefs::GetIntWithin(Constants::levelsUnlocked, 0, 0, Progress::kLevelFrontierMax);
}

int StoredChapterUnlocked(int chapter) {
    return Prefs::GetInt(Constants::IndexedKey(Constants::chapterUnlocked, chapter), 0);
}

void PlayClick() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
}

void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

bool IsLevel(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < EconomyManager::kLevelCount;
}

// The assert is gone in builds that define NDEBUG, so callers must pass a checked level;
// ChapterClicked and LevelClicked test IsLevel before they select one.
int TableEntry(const std::array<int, EconomyManager::kLevelCount>& table, int level) {
    assert(IsLevel(level) && "a level number outside the level tables");
    return table[static_cast<std::size_t>(level)];
}

void PlayAnimationOf(const platform::Transform* node) {
    if (node == nullptr) {
        return;
    }
    if (auto* animation = node->GetSceneObject().GetComponent<platform::Animation>()) {
        animation->Play();
    }
}

}  // namespace

platform::Event<LevelSelection::LSButtonClick> LevelSelection::onLSbuttonclick;

// The chapter size is a divisor throughout this class, so a value of 0 would divide by zero. It is
// corrected here, before OnEnable uses it.
void LevelSelection::OnCreate() {
    if (noOfLevelsInChapter < 1) {
        platform::Log::Warning("LevelSelection at '" + GetSceneObject().GetPath() +
                               "': noOfLevelsInChapter is " + std::to_string(noOfLevelsInChapter) +
                               "; using " + std::to_string(kDefaultLevelsInChapter));
        noOfLevelsInChapter = kDefaultLevelsInChapter;
    }
}

// The cached frontier is set first because opening a chapter selects a level, which places the
// marker from that cache. With a frontier of 7 and five levels to a chapter, chapter 7 / 5 = 1
// opens; if it is already open, ChapterClicked returns at once. UnlockChapter must precede
// UnlockLevels, which leaves alone the cover of the chapter being stamped.
void LevelSelection::OnEnable() {
    lastUnlockedLevel = StoredLevelsUnlocked();
    ChapterClicked(CurrentLevel() / noOfLevelsInChapter);
    PlayStripAnimation();
    platform::Ads::Get().RewardedVideoCompleted().Add(this, &LevelSelection::UnlockThisLevel);
    UnlockChapter();
    UnlockLevels();
}

void LevelSelection::OnDisable() {
    platform::Ads::Get().RewardedVideoCompleted().Remove(this, &LevelSelection::UnlockThisLevel);
}

void LevelSelection::ChapterClicked(int index) {
    if (index == previousChapterClicked) {
        return;
    }
    // A chapter opens once the frontier reaches its first level: with five levels each, chapter 2
    // needs a frontier of 10, and 9 brings up the dialog while the old chapter stays open.
    if (StoredLevelsUnlocked() < index * noOfLevelsInChapter) {
        SetActive(chapterLocked, true);
        return;
    }
    PlayClick();
    // Must run while previousChapterClicked still names the old chapter, since the highlight to
    // switch off is looked up in that chapter's grid.
    ClearSelection();
    const platform::Transform* chapters = chaptersTransform ? &chaptersTransform->GetTransform() : nullptr;
    // With no chapter open yet, the parent of the grids and the info panel are turned on; later
    // changes only swap the grids beneath.
    if (previousChapterClicked == -1) {
        PlayStripAnimation();
        if (levelsTransform) {
            levelsTransform->GetSceneObject().SetActive(true);
        }
        SetActive(levelsInfo, true);
    }
    SetChildActive(Child(chapters, index, "chaptersTransform"), kHighlightChild, true, "chapter button");
    SetChildActive(levelsTransform.Get(), index, true, "levelsTransform");
    if (previousChapterClicked != -1) {
        SetChildActive(Child(chapters, previousChapterClicked, "chaptersTransform"), kHighlightChild, false,
                       "chapter button");
        SetChildActive(levelsTransform.Get(), previousChapterClicked, false, "levelsTransform");
    }
    // Has to be set before SelectLevel below, which finds the level's button through the open
    // chapter.
    previousChapterClicked = index;
    // The info panel is never empty: the chapter opens on the level to play next, or on its first level.
    const int current = CurrentLevel();
    // With a frontier of 7 and five levels to a chapter, opening chapter 1 selects level 7, while
    // opening chapter 0 selects level 0, because 7 / 5 is not 0. A chapter past the level tables
    // selects nothing and leaves the play button off.
    const int shown = current / noOfLevelsInChapter == index ? current : index * noOfLevelsInChapter;
    if (IsLevel(shown)) {
        SelectLevel(shown);
    }
}

void LevelSelection::LevelClicked(int index) {
    if (!IsLevel(index)) {
        platform::Log::Warning("LevelSelection at '" + GetSceneObject().GetPath() + "': level " +
                               std::to_string(index) + " has no data; the click is ignored");
        return;
    }
    // The index is global, the position counts within the open chapter: level 7 with five levels
    // to a chapter is position 2. Comparing positions alone is enough only because the buttons on
    // show belong to the open chapter.
    const int position = index % noOfLevelsInChapter;
    if (position == previousLevelClicked) {
        return;
    }
    // A level equal to the frontier passes, as it is the one to play next.
    if (StoredLevelsUnlocked() < index) {
        SetActive(levelLocked, true);
        return;
    }
    PlayClick();
    SelectLevel(index);
}

// Needs an open chapter, an index inside the level tables and a position other than the selected
// one. The new highlight goes on before the old one goes off, so selecting the same position again
// would end with it dark. LevelClicked filters that case out, and ChapterClicked clears the
// selection first.
void LevelSelection::SelectLevel(int index) {
    const int position = index % noOfLevelsInChapter;
    SetLevelHighlight(position, true);
    if (previousLevelClicked != -1) {
        SetLevelHighlight(previousLevelClicked, false);
    }
    // Comes after the old highlight is switched off: if that button was the frontier level's, its
    // marker is the same child and has to be lit again.
    ShowCurrentLevelMarker();
    ShowRecommendedWeapon(TableEntry(EconomyManager::_recommendedWeaponArr, index));
    if (xpText) {
        xpText->text = std::to_string(TableEntry(EconomyManager::_xpArr, index));
    }
    if (coinsText) {
        coinsText->text = std::to_string(TableEntry(EconomyManager::_coinsArr, index));
    }
    previousLevelClicked = position;
    SessionManager::Get().currentLevelNumber = index;
    if (playButton) {
        playButton->interactable = true;
    }
}

// Only play is gated. If the level recommends weapon 3, a selected gun index of 2 opens the dialog
// and raises nothing, while 3 goes through. The click sound is played here only in the gated case,
// because otherwise the screen manager's handler plays it.
void LevelSelection::buttonClick(int index) {
    if (index == 1) {
        SetActive(recommendedGun, false);
    } else if (index == 0) {
        const SessionManager& session = SessionManager::Get();
        if (session.currentSelectedGunIndex <
            TableEntry(EconomyManager::_recommendedWeaponArr, session.currentLevelNumber)) {
            PlayClick();
            SetActive(recommendedGun, true);
            return;
        }
    }
    onLSbuttonclick.Raise(index);
}

void LevelSelection::PlayClicked() {
    onLSbuttonclick.Raise(0);
}

void LevelSelection::WatchVideoClicked() {
    platform::Ads::Get().ShowRewardedVideo();
}

// Counts up from the cached frontier and stores the result before refreshing, because UnlockLevels
// reads the stored value and not the cache. Going from 9 to 10 with five levels to a chapter also
// starts the stamp of chapter 2.
void LevelSelection::UnlockThisLevel() {
    LevelLockedOkClicked();
    lastUnlockedLevel += 1;
    Prefs::SetInt(Constants::levelsUnlocked, lastUnlockedLevel);
    UnlockChapter();
    UnlockLevels();
}

void LevelSelection::RewardedVideoComplete() {
    UnlockThisLevel();
}

void LevelSelection::LevelLockedOkClicked() {
    PlayClick();
    SetActive(levelLocked, false);
}

void LevelSelection::ChapterLockedOkClicked() {
    PlayClick();
    SetActive(chapterLocked, false);
}

void LevelSelection::RecommendedGunCloseClicked() {
    PlayClick();
    SetActive(recommendedGun, false);
}

void LevelSelection::UnlockChapter() {
    // Forgets a stamp that was cut short, so that UnlockLevels does not go on skipping that
    // chapter's cover.
    stampingChapter = -1;
    if (lastUnlockedLevel % noOfLevelsInChapter != 0) {
        return;
    }
    // Only a frontier on a chapter's first level gets here: 10 with five levels to a chapter gives
    // chapter 2, while 11 has already returned. Chapter 0 is open from the start and gets no
    // stamp.
    chapterToBeUnlocked = lastUnlockedLevel / noOfLevelsInChapter;
    if (chapterToBeUnlocked == 0 || StoredChapterUnlocked(chapterToBeUnlocked) != 0) {
        return;
    }
    // The cover is put back although the chapter is already open, so that the player sees it
    // lifted when the stamp ends.
    SetChildActive(Entry(chaptersData, chapterToBeUnlocked), kChapterCoverChild, true, "chaptersData entry");
    ReportClearedChapter(chapterToBeUnlocked);
    stampingChapter = chapterToBeUnlocked;
    StartRoutine(HideStamp(chapterToBeUnlocked), "HideStamp");
}

void LevelSelection::UnlockLevels() {
    const int unlocked = StoredLevelsUnlocked();
    const int totalLevels = SessionManager::Get().totalLevels;
    // With 12 levels in total this visits chapters 0, 1 and 2. At a frontier of 7 the covers of 0
    // and 1 go off, as 0 and 5 are not above 7, and chapter 2 is covered because 10 is.
    for (int chapter = 0; kCoverStep * chapter < totalLevels; ++chapter) {
        if (chapter == stampingChapter) {
            continue;
        }
        SetChildActive(Entry(chaptersData, chapter), kChapterCoverChild, kCoverStep * chapter > unlocked,
                       "chaptersData entry");
    }
    // Stops at the frontier, so later buttons keep the look they have. At 7, levels 0 to 6 get the
    // cleared mark and lose the highlight, while level 7 gets the animated highlight.
    for (int level = 0; level < totalLevels && level <= unlocked; ++level) {
        const platform::Transform* button = Entry(levelsData, level);
        if (const platform::Transform* cover = Child(button, kLevelCoverChild, "levelsData entry")) {
            cover->GetSceneObject().SetActive(false);
            if (auto* image = cover->GetSceneObject().GetComponent<platform::Image>()) {
                image->SetEnabled(false);
            }
        }
        if (level == unlocked) {
            SetChildActive(button, kHighlightChild, true, "levelsData entry");
            PlayAnimationOf(Child(button, kHighlightChild, "levelsData entry"));
        } else {
            SetChildActive(button, kClearedMarkChild, true, "levelsData entry");
            SetChildActive(button, kHighlightChild, false, "levelsData entry");
        }
    }
    platform::Log::Info("total " + std::to_string(totalLevels));
    platform::Log::Info("unlocked " + std::to_string(unlocked));
}

platform::Routine LevelSelection::HideStamp(int chapter) {
    if (chaptersTransform && static_cast<std::size_t>(chapter) < posz.size()) {
        chaptersTransform->anchoredPosition = posz[static_cast<std::size_t>(chapter)];
    } else if (static_cast<std::size_t>(chapter) < chaptersData.size()) {
        platform::Log::Warning("LevelSelection at '" + GetSceneObject().GetPath() +
                               "': posz has no entry for chapter " + std::to_string(chapter) +
                               "; the strip stays where it is");
    }
    co_await platform::WaitForSeconds{kStampDelay};
    // The wait is over, so later UnlockLevels calls may set this chapter's cover again.
    stampingChapter = -1;
    const std::string key = Constants::IndexedKey(Constants::chapterUnlocked, chapter);
    if (Prefs::GetInt(key, 0) == 1) {
        co_return;
    }
    // Recorded only after the wait: if the routine is stopped earlier, the key stays unset and the
    // stamp can show again on the next opening.
    Prefs::SetInt(key, 1);
    const platform::Transform* entry = Entry(chaptersData, chapter);
    SetChildActive(entry, kChapterCoverChild, false, "chaptersData entry");
    SetChildActive(entry, kChapterStampChild, false, "chaptersData entry");
}

// The chapter being opened equals the number of chapters cleared before it, as chapters count from
// 0. Opening chapter 2 therefore gives ClearChapter1 + 2 - 1, the second achievement, which relies
// on the six enumerators being consecutive.
void LevelSelection::ReportClearedChapter(int chapter) {
    platform::Log::Info("Cleared Chapter " + std::to_string(chapter));
    constexpr int kFirst = 1;
    constexpr int kLast = 6;
    if (chapter < kFirst || chapter > kLast) {
        return;
    }
    const auto achievement = static_cast<Constants::AchievementID>(
        static_cast<int>(Constants::AchievementID::ClearChapter1) + chapter - kFirst);
    DovAdSdkHelper::UnlockAchievement(Constants::GetAchievementID(achievement));
}

// The stored frontier can lie past the last level once everything is cleared; the clamp then keeps
// the last level as the one to open on.
int LevelSelection::CurrentLevel() {
    return std::clamp(StoredLevelsUnlocked(), 0, static_cast<int>(EconomyManager::kLevelCount) - 1);
}

void LevelSelection::PlayStripAnimation() const {
    if (chaptersScrollView) {
        PlayAnimationOf(&chaptersScrollView->GetTransform());
    }
}

// Resetting the position matters as much as clearing the display. If position 2 were kept from the
// old chapter, selecting level 7 in the next one, also position 2 with five levels to a chapter,
// would light its highlight and then switch it off again.
void LevelSelection::ClearSelection() {
    if (previousChapterClicked != -1 && previousLevelClicked != -1) {
        SetLevelHighlight(previousLevelClicked, false);
    }
    previousLevelClicked = -1;
    ShowRecommendedWeapon(0);
    if (xpText) {
        xpText->text.clear();
    }
    if (coinsText) {
        coinsText->text.clear();
    }
    if (playButton) {
        playButton->interactable = false;
    }
}

void LevelSelection::SetLevelHighlight(int position, bool on) const {
    if (previousChapterClicked == -1) {
        return;
    }
    const platform::Transform* grid = Child(levelsTransform.Get(), previousChapterClicked, "levelsTransform");
    SetChildActive(Child(grid, position, "level grid"), kHighlightChild, on, "level button");
}

void LevelSelection::ShowRecommendedWeapon(int weaponNumber) const {
    if (!recommendedWeapon) {
        return;
    }
    const std::size_t count = recommendedWeapon->GetChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        // Weapon numbers start at 1 and children at 0, so number 3 shows child 2, and 0 matches no
        // child and hides them all.
        recommendedWeapon->GetChild(i)->GetSceneObject().SetActive(static_cast<int>(i) + 1 == weaponNumber);
    }
    if (weaponNumber > static_cast<int>(count)) {
        platform::Log::Warning("LevelSelection at '" + GetSceneObject().GetPath() +
                               "': recommendedWeapon has no picture of weapon number " +
                               std::to_string(weaponNumber));
    }
}

void LevelSelection::ShowCurrentLevelMarker() const {
    // A frontier past the end of the list yields null, which the calls below pass over, so no
    // marker shows.
    const platform::Transform* button = Entry(levelsData, lastUnlockedLevel);
    SetChildActive(button, kHighlightChild, true, "levelsData entry");
    PlayAnimationOf(Child(button, kHighlightChild, "levelsData entry"));
}

platform::Transform* LevelSelection::Entry(const std::vector<platform::Ref<platform::Transform>>& list,
                                           int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)].Get();
}

// A null node is passed over without a warning, so calls can be nested: when an outer child is
// missing, the log names that one place and the inner lookups stay quiet.
platform::Transform* LevelSelection::Child(const platform::Transform* node, int index,
                                           std::string_view what) const {
    if (node == nullptr) {
        return nullptr;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= node->GetChildCount()) {
        platform::Log::Warning("LevelSelection at '" + GetSceneObject().GetPath() +
                               "': " + std::string(what) + " '" + node->GetSceneObject().GetPath() +
                               "' has no child " + std::to_string(index) + "; left as it is");
        return nullptr;
    }
    return node->GetChild(static_cast<std::size_t>(index));
}

void LevelSelection::SetChildActive(const platform::Transform* node, int index, bool active,
                                    std::string_view what) const {
    if (const platform::Transform* child = Child(node, index, what)) {
        child->GetSceneObject().SetActive(active);
    }
}

}  // namespace SingleSceneTemplate
