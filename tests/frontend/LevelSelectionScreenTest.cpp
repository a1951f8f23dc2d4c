// The level selection screen's template: it builds into a running scene, and every button reaches the
// operation it is bound to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/EconomyManager.h"
#include "data/SessionManager.h"
#include "frontend/LevelSelection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Text.h"
#include "tests/frontend/LevelSelectionStoreFixture.h"

namespace platform {
namespace {

using SingleSceneTemplate::Constants;
using SingleSceneTemplate::EconomyManager;
using SingleSceneTemplate::LevelSelection;

// Builds the game's own level selection template into a running menu scene and works it by tapping
// elements at their scene paths, so bindings, layout and covering are tested together with the
// component. A tap goes through the event system to a button and on to the screen, and the tests
// then read the screen's fields, the session, the stored unlock number and the indices raised on
// onLSbuttonclick. The screen starts hidden, so a test has to call Open() before its first tap.
constexpr const char* kRoot = "Canvas/Screens/LevelSelection";

class LevelSelectionScreenTest : public menu_screens::ScreenSceneFixture {
protected:
    LevelSelectionScreenTest() {
        // The base constructor has already loaded the scene; the event belongs to the class, not
        // to one screen, so no instance is needed to listen.
        reports_ = LevelSelection::onLSbuttonclick.Add([this](int index) { raised_.push_back(index); });
    }

    LevelSelection& Screen() { return Get<LevelSelection>(kRoot); }
    // A failed ASSERT inside Tap returns from Tap alone: the test is marked as failed but carries
    // on with its next line.
    void Click(const std::string& path) { Tap(std::string(kRoot) + "/" + path); }
    void Open() { At(kRoot).SetActive(true); }

    std::vector<int> raised_;
    // Declared after raised_, so it is destroyed before the vector its listener writes to.
    ScopedConnection reports_;
};

TEST_F(LevelSelectionScreenTest, BuildsHiddenWithEveryFieldSetAndNothingReported) {
    // The log was cleared before the scene was loaded, so a problem found here comes from building
    // the templates.
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
    EXPECT_FALSE(At(kRoot).IsActiveSelf()) << "the screen manager shows it";

    const LevelSelection& screen = Screen();
    for (const bool set :
         {bool(screen.chaptersScrollView), bool(screen.chaptersTransform), bool(screen.levelsTransform),
          bool(screen.levelsInfo), bool(screen.recommendedWeapon), bool(screen.chapterLocked),
          bool(screen.levelLocked), bool(screen.recommendedGun), bool(screen.playButton), bool(screen.xpText),
          bool(screen.coinsText)}) {
        EXPECT_TRUE(set);
    }
    EXPECT_NE(screen.chaptersScrollView->GetComponent<Animation>(), nullptr);
    EXPECT_EQ(screen.noOfLevelsInChapter, 5);
    // posz runs parallel to chaptersData; the next test indexes it by chapter number.
    ASSERT_EQ(screen.chaptersData.size(), 6u);
    ASSERT_EQ(screen.posz.size(), 6u);
    EXPECT_EQ(screen.chaptersTransform->GetTransform().GetChildCount(), 6u);
    EXPECT_EQ(screen.levelsTransform->GetChildCount(), 6u);
    EXPECT_EQ(screen.recommendedWeapon->GetChildCount(), 4u) << "one picture per weapon number";
    ASSERT_EQ(screen.levelsData.size(), EconomyManager::kLevelCount);
    for (std::size_t i = 0; i < screen.levelsData.size(); ++i) {
        const Transform& button = *screen.levelsData[i];
        // Stops before child 3 is fetched from a button that is too short: the children are found
        // by position, not by name.
        ASSERT_GE(button.GetChildCount(), 4u) << i;
        EXPECT_NE(button.GetChild(0)->GetSceneObject().GetComponent<Animation>(), nullptr) << i;
        EXPECT_NE(button.GetChild(3)->GetSceneObject().GetComponent<Image>(), nullptr) << i;
        EXPECT_EQ(button.Find("Number")->GetSceneObject().GetComponent<Text>()->text, std::to_string(i + 1));
    }
    for (const auto& chapter : screen.chaptersData) {
        EXPECT_GE(chapter->GetChildCount(), 4u);
    }
}

TEST_F(LevelSelectionScreenTest, EveryChapterAndLevelButtonSelectsItsOwnLevel) {
    // Levels count from 0, so 29 is the last of 6 * 5 and leaves no chapter or level locked.
    Prefs::SetInt(Constants::levelsUnlocked, 29);
    Open();
    for (int chapter = 0; chapter < 6; ++chapter) {
        // The strip's own positions bring each chapter into view.
        Get<ScrollStrip>(std::string(kRoot) + "/ChapterStrip")
            .SetContentPosition(Screen().posz[static_cast<std::size_t>(chapter)]);
        Click("ChapterStrip/Chapters/Chapter" + std::to_string(chapter + 1));
        EXPECT_EQ(Screen().previousChapterClicked, chapter);
        for (int j = 0; j < 5; ++j) {
            // Paths count from 1 and levels from 0: chapter 3 with j 2 is level 17, tapped as
            // Grid4/Level18 and worth 180 XP.
            const int level = chapter * 5 + j;
            Click("Levels/Grid" + std::to_string(chapter + 1) + "/Level" + std::to_string(level + 1));
            EXPECT_EQ(SessionManager::Get().currentLevelNumber, level);
            EXPECT_EQ(Screen().xpText->text, std::to_string(10 * (level + 1)));
        }
    }
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
}

TEST_F(LevelSelectionScreenTest, DialogButtonsAndPlayReachTheScreenAndTheScreenManager) {
    Open();
    EXPECT_TRUE(Screen().playButton->interactable) << "the level to play next is selected on opening";
    // Level2 is level 1, one past what a fresh install has unlocked.
    Click("Levels/Grid1/Level2");
    EXPECT_TRUE(At(std::string(kRoot) + "/LevelLocked").IsActiveSelf());
    Click("LevelLocked/Box/WatchVideo");
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    EXPECT_EQ(Prefs::GetInt(Constants::levelsUnlocked, 0), 1);
    EXPECT_FALSE(At(std::string(kRoot) + "/LevelLocked").IsActiveSelf());

    // Chapter2 starts at level 5 and the video has only unlocked level 1, so the chapter is still
    // locked.
    Click("ChapterStrip/Chapters/Chapter2");
    EXPECT_TRUE(At(std::string(kRoot) + "/ChapterLocked").IsActiveSelf());
    Click("ChapterLocked/Box/Ok");
    EXPECT_FALSE(At(std::string(kRoot) + "/ChapterLocked").IsActiveSelf());

    Click("Levels/Grid1/Level1");
    Click("Play");
    // Level 11 is locked and could not be tapped; writing the session works because Play goes by
    // the level stored there.
    SessionManager::Get().currentLevelNumber = 11;  // weapon number 2 recommended, number 1 equipped
    Click("Play");
    EXPECT_TRUE(At(std::string(kRoot) + "/RecommendedGun").IsActiveSelf());
    // Playing anyway leaves the dialog open, which is why ToStore can be tapped straight after it.
    Click("RecommendedGun/Box/PlayAnyway");
    Click("RecommendedGun/Box/ToStore");
    EXPECT_FALSE(At(std::string(kRoot) + "/RecommendedGun").IsActiveSelf());
    Click("Play");
    Click("RecommendedGun/Box/Close");
    EXPECT_FALSE(At(std::string(kRoot) + "/RecommendedGun").IsActiveSelf()) << "closed, nowhere to go";
    // The way back is the header's button of this screen, which the menu scene holds.
    EXPECT_EQ(raised_, (std::vector<int>{0, 0, 1}));
}

}  // namespace
}  // namespace platform
