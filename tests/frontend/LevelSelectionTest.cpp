// The level selection screen, on a small screen built from code: opening, chapters, levels, the recommended
// rifle gate, unlocking by rewarded video and the chapter stamp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/SessionManager.h"
#include "frontend/LevelSelection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/frontend/LevelSelectionStoreFixture.h"

namespace platform {
namespace {

using SingleSceneTemplate::Constants;
using SingleSceneTemplate::LevelSelection;

// Assembles a screen of six chapters and thirty levels object by object, calls the component's
// click handlers directly and checks what shows, what is stored and what is raised. The stored
// unlock number is the main input: a test writes it before Open(), because activating the root is
// what makes the screen read it and pick a chapter and level. The selected level and the equipped
// rifle travel through the shared SessionManager, which Play consults. Parts of chapters and
// levels are found by child position, so the order in which the constructor creates them must
// match the accessors below.
constexpr int kChapters = 6;
// Level i belongs to chapter i / 5 at position i % 5, so level 12 is position 2 of chapter 2.
constexpr int kLevelsPerChapter = 5;

class LevelSelectionTest : public menu_screens::ScreenFixture {
protected:
    // The screen as the menu scene holds it, hidden until Open().
    LevelSelectionTest() {
        // Created inactive so that adding the component does not open it; the references are all
        // wired before Open() activates it.
        root_ = &Make("LevelSelection", nullptr, false);
        screen_ = &root_->AddComponent<LevelSelection>();
        SceneObject& strip = Make("Strip", root_);
        strip_ = &AddIdleAnimation(strip);
        screen_->chaptersScrollView = &strip;
        SceneObject& chapters = Make("Chapters", &strip);
        screen_->chaptersTransform = &chapters.AddComponent<RectTransform>();
        // The grids' parent and the info panel start hidden, so finding them shown later proves
        // that opening turned them on.
        SceneObject& levels = Make("Levels", root_, false);
        screen_->levelsTransform = &levels.GetTransform();
        for (int c = 0; c < kChapters; ++c) {
            AddChapter(chapters, levels, c);
        }
        SceneObject& info = Make("Info", root_, false);
        screen_->levelsInfo = &info;
        SceneObject& recommended = Make("Recommended", &info);
        // Weapon numbers start at 1 and child positions at 0: the picture for weapon k is child k
        // - 1.
        for (int k = 1; k <= 4; ++k) {
            Make("Rifle" + std::to_string(k), &recommended, false);
        }
        screen_->recommendedWeapon = &recommended.GetTransform();
        screen_->xpText = &Make("Xp", &info).AddComponent<Text>();
        screen_->coinsText = &Make("Coins", &info).AddComponent<Text>();
        screen_->chapterLocked = &Make("ChapterLocked", root_, false);
        screen_->levelLocked = &Make("LevelLocked", root_, false);
        screen_->recommendedGun = &Make("RecommendedGun", root_, false);
        screen_->playButton = &Make("Play", root_).AddComponent<Button>();
        reports_ = LevelSelection::onLSbuttonclick.Add([this](int index) { raised_.push_back(index); });
    }

    // Must be called in ascending chapter order, since it appends to chaptersData, posz and
    // levelsData and their indices serve as chapter and level numbers.
    void AddChapter(SceneObject& chapters, SceneObject& levels, int c) {
        // One object serves as the chapter's button and its data entry, as in the game's screen.
        SceneObject& chapter = Make("Chapter" + std::to_string(c), &chapters);
        // The order is fixed: 0 highlight, 1 cover, 2 name, 3 stamp. ChapterHighlight,
        // ChapterCover and Stamp rely on it.
        Make("Highlight", &chapter, false);
        Make("Cover", &chapter, c > 0);
        Make("Name", &chapter);
        Make("Stamp", &chapter, c > 0);
        screen_->chaptersData.push_back(&chapter.GetTransform());
        // A distinct strip position for each chapter, (-100, 0) for chapter 1, so a test can tell
        // which one the strip was moved to.
        screen_->posz.push_back({-100.0f * static_cast<float>(c), 0.0f});
        SceneObject& grid = Make("Grid" + std::to_string(c), &levels, false);
        for (int j = 0; j < kLevelsPerChapter; ++j) {
            SceneObject& button = Make("Level" + std::to_string(c * kLevelsPerChapter + j), &grid);
            // Again a fixed order: 0 marker, 1 cleared sign, 2 number, 3 lock. The marker's
            // animation does not start by itself, so a playing one was started by the screen.
            AddIdleAnimation(Make("Highlight", &button, false));
            Make("Cleared", &button, false);
            Make("Number", &button);
            Make("Lock", &button).AddComponent<Image>();
            screen_->levelsData.push_back(&button.GetTransform());
        }
    }

    void Open() { root_->SetActive(true); }
    void Close() { root_->SetActive(false); }
    // The number is the level to play next, counted from 0, and so also how many levels are
    // cleared: 7 means 0 to 6 are cleared and 7 is open. 30 means that all are cleared.
    static void Unlocked(int level) { Prefs::SetInt(Constants::levelsUnlocked, level); }
    // The default of -1 keeps a number that was never stored apart from a stored 0.
    static int StoredUnlocked() { return Prefs::GetInt(Constants::levelsUnlocked, -1); }
    static int StoredChapterFlag(int chapter) {
        return Prefs::GetInt(Constants::IndexedKey(Constants::chapterUnlocked, chapter), 0);
    }

    SceneObject& Level(int i) const {
        return screen_->levelsData[static_cast<std::size_t>(i)]->GetSceneObject();
    }
    SceneObject& Marker(int i) const { return ChildOf(Level(i), 0); }
    bool MarkerAnimated(int i) const { return Marker(i).GetComponent<Animation>()->IsPlaying(); }
    SceneObject& Cleared(int i) const { return ChildOf(Level(i), 1); }
    SceneObject& LevelCover(int i) const { return ChildOf(Level(i), 3); }
    SceneObject& Chapter(int c) const {
        return screen_->chaptersData[static_cast<std::size_t>(c)]->GetSceneObject();
    }
    SceneObject& ChapterHighlight(int c) const { return ChildOf(Chapter(c), 0); }
    SceneObject& ChapterCover(int c) const { return ChildOf(Chapter(c), 1); }
    SceneObject& Stamp(int c) const { return ChildOf(Chapter(c), 3); }
    SceneObject& Grid(int c) const {
        return ChildOf(screen_->levelsTransform->GetSceneObject(), std::size_t(c));
    }
    // The weapon numbers whose recommended-rifle picture shows.
    std::vector<int> ShownRifles() const {
        // Returns a list rather than one number, so that two pictures showing at once, or none,
        // fails a comparison with a single weapon.
        std::vector<int> shown;
        for (std::size_t k = 0; k < screen_->recommendedWeapon->GetChildCount(); ++k) {
            if (screen_->recommendedWeapon->GetChild(k)->GetSceneObject().IsActiveSelf()) {
                shown.push_back(static_cast<int>(k) + 1);
            }
        }
        return shown;
    }
    bool PlayInteractable() const { return screen_->playButton->interactable; }
    std::vector<GameServiceCall> Achievements() const {
        std::vector<GameServiceCall> unlocked;
        // Other game service calls may be recorded as well; only the achievement unlocks are
        // compared.
        for (const GameServiceCall& call : GameServices::Calls()) {
            if (call.hook == "UnlockAchievement") {
                unlocked.push_back(call);
            }
        }
        return unlocked;
    }
    static GameServiceCall ClearChapter(int chapter) {
        // Chapters count from 1 here and the enumerators must be consecutive: chapter 3 is
        // ClearChapter1 + 2.
        const auto id = static_cast<Constants::AchievementID>(
            static_cast<int>(Constants::AchievementID::ClearChapter1) + chapter - 1);
        return {"UnlockAchievement", {Constants::GetAchievementID(id)}};
    }

    SceneObject* root_ = nullptr;
    LevelSelection* screen_ = nullptr;
    Animation* strip_ = nullptr;
    std::vector<int> raised_;
    ScopedConnection reports_;
};

TEST_F(LevelSelectionTest, FreshInstallOpensChapterZeroWithLevelZeroAsTheCurrentLevel) {
    Open();
    EXPECT_TRUE(IsActive(ChapterHighlight(0)));
    EXPECT_TRUE(IsActive(Grid(0)));
    for (int c = 1; c < kChapters; ++c) {
        EXPECT_FALSE(IsActive(Grid(c))) << c;
        EXPECT_FALSE(IsActive(ChapterHighlight(c))) << c;
    }
    EXPECT_TRUE(screen_->levelsTransform->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(screen_->levelsInfo->IsActiveSelf());
    EXPECT_TRUE(strip_->IsPlaying());

    EXPECT_TRUE(IsActive(Marker(0)));
    EXPECT_TRUE(MarkerAnimated(0));
    EXPECT_FALSE(IsActive(LevelCover(0)));
    // The lock is taken away twice over: its object is hidden and its Image is disabled.
    EXPECT_FALSE(LevelCover(0).GetComponent<Image>()->IsEnabled());
    for (int i = 1; i < kLevelsPerChapter; ++i) {
        EXPECT_TRUE(IsActive(LevelCover(i))) << i;
        EXPECT_FALSE(IsActive(Marker(i))) << i;
    }
    EXPECT_TRUE(Log::Contains("total 30"));
    EXPECT_TRUE(Log::Contains("unlocked 0"));
    EXPECT_EQ(screen_->lastUnlockedLevel, 0);

    // The level to play next is selected, so the info panel shows it and play is ready.
    EXPECT_TRUE(PlayInteractable());
    // XP is 10 * (level + 1), so level 0 gives 10. The coins checked in this file fit 100 + 10 *
    // level: 100 here and 220 for level 12.
    EXPECT_EQ(screen_->xpText->text, "10");
    EXPECT_EQ(screen_->coinsText->text, "100");
    EXPECT_EQ(ShownRifles(), std::vector<int>{1});
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 0);
    EXPECT_EQ(screen_->previousLevelClicked, 0);
    screen_->LevelClicked(0);
    EXPECT_TRUE(TakeClick()) << "the opening chapter's click";
    EXPECT_FALSE(TakeClick()) << "the selected level again does nothing";
}

TEST_F(LevelSelectionTest, SelectingALevelShowsItsRewardsAndMovesTheHighlight) {
    // With 14 unlocked, chapter 2 (levels 10 to 14) can be played to its end, and the level to
    // play next is a different one from the two clicked below.
    Unlocked(14);
    Open();
    screen_->ChapterClicked(2);
    EXPECT_TRUE(TakeClick());
    screen_->LevelClicked(12);
    EXPECT_TRUE(TakeClick());
    EXPECT_EQ(screen_->xpText->text, "130");
    EXPECT_EQ(screen_->coinsText->text, "220");
    EXPECT_EQ(ShownRifles(), std::vector<int>{2});
    EXPECT_TRUE(IsActive(Marker(12)));
    // 12 - 2 * 5 = 2, while the session keeps the number across all chapters.
    EXPECT_EQ(screen_->previousLevelClicked, 2) << "the position within the chapter";
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 12);

    screen_->LevelClicked(13);
    EXPECT_FALSE(IsActive(Marker(12)));
    EXPECT_TRUE(IsActive(Marker(13)));
    // Moving the selection from 12 to 13 clears the old marker, but the level to play next keeps
    // its own marker whichever level is selected.
    EXPECT_TRUE(IsActive(Marker(14))) << "the current-level marker comes back on";
    EXPECT_TRUE(MarkerAnimated(14));
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 13);
}

TEST_F(LevelSelectionTest, ClickingTheSameLevelTwiceDoesNothingTheSecondTime) {
    Unlocked(3);
    Open();
    screen_->LevelClicked(1);
    EXPECT_TRUE(TakeClick());
    // A second run of the selection would overwrite this text with level 1's "20".
    screen_->xpText->text = "unchanged";
    screen_->LevelClicked(1);
    EXPECT_FALSE(TakeClick());
    EXPECT_EQ(screen_->xpText->text, "unchanged");
}

TEST_F(LevelSelectionTest, LockedLevelShowsItsDialogAndTheVideoUnlocksOnlyTheNextLevel) {
    // Level 3 lies two past the unlocked one, so unlocking the next level (2) and unlocking the
    // clicked one (3) give different results.
    Unlocked(1);
    Open();
    // Drops the click that opening played, so the check below hears only the locked level.
    TakeClick();
    screen_->LevelClicked(3);
    EXPECT_TRUE(screen_->levelLocked->IsActiveSelf());
    EXPECT_FALSE(TakeClick());
    EXPECT_TRUE(PlayInteractable());
    EXPECT_EQ(screen_->previousLevelClicked, 1) << "the current level stays selected";

    screen_->WatchVideoClicked();
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    EXPECT_EQ(StoredUnlocked(), 2) << "the level after the last unlocked one, not the one clicked";
    EXPECT_EQ(screen_->lastUnlockedLevel, 2);
    EXPECT_FALSE(screen_->levelLocked->IsActiveSelf());
    EXPECT_TRUE(TakeClick());
    // The unlock refreshes the open screen at once, with no frame stepped: level 1 turns into a
    // cleared level, level 2 becomes current and level 3 stays covered.
    EXPECT_TRUE(IsActive(Marker(2)));
    EXPECT_TRUE(MarkerAnimated(2));
    EXPECT_FALSE(IsActive(Marker(1)));
    EXPECT_TRUE(IsActive(Cleared(1)));
    EXPECT_FALSE(IsActive(LevelCover(2)));
    EXPECT_TRUE(IsActive(LevelCover(3)));
}

// The screen listens for completed videos from activation until it is hidden, and does not ask who
// requested them.
TEST_F(LevelSelectionTest, AnyVideoCompletedWhileOpenUnlocksTheNextLevelAndNoneAfterClosing) {
    Open();
    Ads::Get().ShowRewardedVideo();  // as the coin offer asks for one
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    EXPECT_EQ(StoredUnlocked(), 1);

    Close();
    Ads::Get().ShowRewardedVideo();
    // The video has to complete for the check to mean anything: the number stays at 1 because the
    // hidden screen ignored it, not because no video ran.
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    EXPECT_EQ(StoredUnlocked(), 1);
}

TEST_F(LevelSelectionTest, LockedChapterShowsItsDialogAndKeepsTheOpenChapter) {
    // The nearest miss: 4 is the last level of chapter 0, and chapter 1 opens with level 5.
    Unlocked(4);
    Open();
    TakeClick();
    screen_->ChapterClicked(1);
    EXPECT_TRUE(screen_->chapterLocked->IsActiveSelf());
    EXPECT_FALSE(TakeClick());
    EXPECT_EQ(screen_->previousChapterClicked, 0);
    EXPECT_TRUE(IsActive(Grid(0)));
    EXPECT_FALSE(IsActive(Grid(1)));

    screen_->ChapterLockedOkClicked();
    EXPECT_FALSE(screen_->chapterLocked->IsActiveSelf());
    EXPECT_TRUE(TakeClick());
}

TEST_F(LevelSelectionTest, ChaptersOpenOnALevelAndReopeningReturnsToTheCurrentLevel) {
    // 12 / 5 = 2, so the screen opens on chapter 2.
    Unlocked(12);
    Open();
    EXPECT_EQ(screen_->previousChapterClicked, 2) << "the chapter of the level to play next";
    EXPECT_TRUE(IsActive(Grid(2)));
    EXPECT_FALSE(IsActive(Grid(0)));
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 12);
    EXPECT_EQ(screen_->xpText->text, "130");

    screen_->ChapterClicked(1);
    EXPECT_FALSE(IsActive(ChapterHighlight(2)));
    EXPECT_FALSE(IsActive(Grid(2)));
    EXPECT_TRUE(IsActive(ChapterHighlight(1)));
    EXPECT_TRUE(IsActive(Grid(1)));
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 5) << "a cleared chapter opens on its first level";
    EXPECT_EQ(screen_->previousLevelClicked, 0);
    EXPECT_TRUE(PlayInteractable());
    EXPECT_FALSE(screen_->xpText->text.empty());
    EXPECT_EQ(ShownRifles().size(), 1u);

    // The open chapter, 1, is not the one that holds level 12, so reopening drops the selection
    // and goes back to level 12.
    Close();
    Open();
    EXPECT_EQ(screen_->previousChapterClicked, 2);
    EXPECT_TRUE(IsActive(Grid(2)));
    EXPECT_FALSE(IsActive(Grid(1)));
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 12);

    // Level 11 is in chapter 2 along with level 12, so this time reopening keeps the selection, at
    // position 11 - 10 = 1.
    screen_->LevelClicked(11);
    Close();
    Open();
    EXPECT_EQ(screen_->previousLevelClicked, 1) << "the current level's chapter was still open: it stays";
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 11);
}

TEST_F(LevelSelectionTest, EveryLevelClearedOpensTheLastLevel) {
    // One past the last level: 30 / 5 would be chapter 6, which does not exist, so the screen has
    // to fall back to level 29 in chapter 5.
    Unlocked(30);
    Open();
    EXPECT_EQ(screen_->previousChapterClicked, 5);
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 29);
}

TEST_F(LevelSelectionTest, RecommendedRifleGateStopsOnlyAWeakerRifle) {
    struct Case {
        int weaponNumber;
        int level;
        bool gated;
    };
    // Level 25 wants weapon number 4: only store index 3 or higher passes.
    const Case cases[] = {{1, 10, false}, {1, 11, true}, {2, 12, false}, {3, 25, true}, {4, 25, false}};
    // The screen stays hidden throughout: the gate needs just the rifle and the level from the
    // session. Weapon 1 passes at level 10 and is stopped at 11, where weapon 2 is first wanted.
    for (const Case& c : cases) {
        SessionManager::Get().currentSelectedGunIndex = c.weaponNumber;
        SessionManager::Get().currentLevelNumber = c.level;
        // Dialog, raised indices and click sound are reset so that one case cannot answer for the
        // next.
        screen_->recommendedGun->SetActive(false);
        raised_.clear();
        TakeClick();
        screen_->buttonClick(0);
        EXPECT_EQ(screen_->recommendedGun->IsActiveSelf(), c.gated) << c.weaponNumber << " at " << c.level;
        // A stopped Play clicks and opens the dialog without raising anything; one that passes
        // raises 0 and makes no click here.
        EXPECT_EQ(TakeClick(), c.gated);
        EXPECT_EQ(raised_, c.gated ? std::vector<int>{} : std::vector<int>{0});
    }
}

TEST_F(LevelSelectionTest, RecommendedRifleDialogPlaysAnywayOrGoesToTheStore) {
    // Weapon 1 is too weak for level 12, which wants weapon 2, so Play is stopped.
    SessionManager::Get().currentSelectedGunIndex = 1;
    Unlocked(12);
    Open();
    screen_->ChapterClicked(2);
    screen_->LevelClicked(12);
    screen_->buttonClick(0);
    ASSERT_TRUE(screen_->recommendedGun->IsActiveSelf());
    EXPECT_TRUE(raised_.empty());

    // Raises 0 without asking the gate again; otherwise the same weak rifle would stop it a second
    // time.
    screen_->PlayClicked();
    EXPECT_EQ(raised_, std::vector<int>{0});
    // The gate concerns index 0 only: 1 and 2 are raised although the weak rifle is still
    // equipped, and 1 also closes the dialog.
    screen_->buttonClick(1);
    EXPECT_FALSE(screen_->recommendedGun->IsActiveSelf());
    screen_->buttonClick(2);
    EXPECT_EQ(raised_, (std::vector<int>{0, 1, 2}));
}

TEST_F(LevelSelectionTest, ChapterStampPlaysOncePerInstall) {
    // Level 5 is the first of chapter 1, which means that the chapter before it has just been
    // cleared.
    Unlocked(5);
    // Hidden beforehand, so finding it shown proves that opening put it back for the stamp to
    // remove.
    ChapterCover(1).SetActive(false);
    Open();
    EXPECT_EQ(screen_->chaptersTransform->anchoredPosition, screen_->posz[1]);
    EXPECT_TRUE(IsActive(ChapterCover(1)));
    EXPECT_TRUE(Log::Contains("Cleared Chapter 1"));
    EXPECT_EQ(Achievements(), std::vector<GameServiceCall>{ClearChapter(1)});
    // The flag is stored when the stamp has finished, not when it starts. Its index 1 is the
    // chapter being opened, while the log and the achievement name the cleared chapter, counted
    // from 1.
    EXPECT_EQ(StoredChapterFlag(1), 0);

    engine_.StepSeconds(0.9f);
    EXPECT_EQ(StoredChapterFlag(1), 0) << "the cover waits a second";
    // 0.9 + 0.2 = 1.1 seconds, just past the one second wait.
    engine_.StepSeconds(0.2f);
    EXPECT_EQ(StoredChapterFlag(1), 1);
    EXPECT_FALSE(IsActive(ChapterCover(1)));
    EXPECT_FALSE(IsActive(Stamp(1)));

    Close();
    // A position that no chapter has, so a second run of the stamp would show by moving the strip
    // away from it.
    screen_->chaptersTransform->anchoredPosition = {7.0f, 7.0f};
    GameServices::Clear();
    Open();
    // Runs past the full wait, so a stamp that started again would have had time to show its
    // effects.
    engine_.StepSeconds(1.1f);
    EXPECT_EQ(screen_->chaptersTransform->anchoredPosition, Vec2(7.0f, 7.0f));
    EXPECT_TRUE(Achievements().empty());
    EXPECT_FALSE(IsActive(ChapterCover(1)));
}

TEST_F(LevelSelectionTest, EachChapterBoundaryReportsItsOwnAchievement) {
    Open();
    // Chapter 6 gives level 30, one past the last, and still earns an achievement; chapter 7 gives
    // 35, which is logged but has none.
    for (int chapter = 1; chapter <= 7; ++chapter) {
        GameServices::Clear();
        // Set on the component directly, which leaves the stored number and the opening sequence
        // out of it.
        screen_->lastUnlockedLevel = chapter * kLevelsPerChapter;
        screen_->UnlockChapter();
        EXPECT_TRUE(Log::Contains("Cleared Chapter " + std::to_string(chapter)));
        const std::vector<GameServiceCall> expected =
            chapter <= 6 ? std::vector<GameServiceCall>{ClearChapter(chapter)}
                         : std::vector<GameServiceCall>{};
        EXPECT_EQ(Achievements(), expected) << chapter;
    }
    GameServices::Clear();
    screen_->lastUnlockedLevel = 6;
    screen_->UnlockChapter();
    EXPECT_TRUE(Achievements().empty()) << "not a chapter's first level";
}

TEST_F(LevelSelectionTest, RefreshCoversTheFirstTotalLevelsAndChaptersInFixedStepsOfFive) {
    // Chapters of three in the scene do not change the covers' step: chapter 1's cover follows level 5.
    screen_->noOfLevelsInChapter = 3;
    // Ten levels make 10 / 5 = 2 chapters, so the refresh reaches covers 0 and 1 and leaves cover
    // 2 alone.
    SessionManager::Get().totalLevels = 10;
    // Both covers start hidden: the one within reach has to be turned on and the one beyond has to
    // stay off.
    ChapterCover(1).SetActive(false);
    ChapterCover(2).SetActive(false);
    Unlocked(4);
    Open();
    EXPECT_FALSE(IsActive(ChapterCover(0)));
    EXPECT_TRUE(IsActive(ChapterCover(1)));
    EXPECT_FALSE(IsActive(ChapterCover(2))) << "beyond totalLevels: left as it was";
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(IsActive(Cleared(i))) << i;
    }
    EXPECT_TRUE(IsActive(Marker(4)));
    EXPECT_TRUE(IsActive(LevelCover(5)));
    EXPECT_TRUE(Log::Contains("total 10"));
}

TEST_F(LevelSelectionTest, EveryUnlockedLevelPastTheFirstChapterShowsOpen) {
    // Levels 0 to 6 are cleared, 7 is current and 8 is locked. Chapter 1 starts at 5 and is open;
    // chapter 2 starts at 10 and is not.
    Unlocked(7);
    Open();
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(IsActive(Cleared(i))) << i;
        EXPECT_FALSE(IsActive(LevelCover(i))) << i;
    }
    EXPECT_TRUE(IsActive(Marker(7)));
    EXPECT_FALSE(IsActive(LevelCover(7)));
    EXPECT_TRUE(IsActive(LevelCover(8)));
    EXPECT_FALSE(IsActive(ChapterCover(1)));
    EXPECT_TRUE(IsActive(ChapterCover(2)));
    EXPECT_TRUE(Log::Contains("unlocked 7"));

    screen_->ChapterClicked(1);
    screen_->LevelClicked(6);
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 6);
    EXPECT_TRUE(PlayInteractable());
}

TEST_F(LevelSelectionTest, BrokenSceneValuesAreReportedAndWorkedAround) {
    screen_->noOfLevelsInChapter = 0;
    SceneObject& bare = Make("Bare", root_);
    // Takes the place of level 0 with an object that has no children, so the refresh finds no lock
    // to hide and has to go on with the other levels.
    screen_->levelsData[0] = &bare.GetTransform();
    Open();
    EXPECT_EQ(screen_->noOfLevelsInChapter, 5);
    EXPECT_TRUE(Log::Contains("LevelSelection at 'LevelSelection': noOfLevelsInChapter is 0; using 5"));
    EXPECT_TRUE(
        Log::Contains("LevelSelection at 'LevelSelection': levelsData entry 'LevelSelection/Bare' has no "
                      "child 3; left as it is"));

    // One past the last valid index, 29; the click must leave the session's level as it was.
    screen_->LevelClicked(30);
    EXPECT_TRUE(
        Log::Contains("LevelSelection at 'LevelSelection': level 30 has no data; the click is ignored"));
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 0);
}

}  // namespace
}  // namespace platform
