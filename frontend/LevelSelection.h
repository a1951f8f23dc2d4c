// The level selection screen: chapters and their level grids, unlock stamps, rewards, the recommended rifle
// and the unlock of the next level by rewarded video.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace platform {
class Button;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace platform

namespace SingleSceneTemplate {

// Reads the unlock frontier "LevelsUnlocked" and raises it only for the rewarded video; records the chapter
// stamps under "ChapterUnlocked" + chapter. Everything else it shows comes from the level tables.
class LevelSelection : public platform::Component {
public:
    using LSButtonClick = void(int index);  // 0 play, 1 to the store, 2 back

    // NOTE: class-wide by design: the screen manager attaches its handler while it is enabled and turns
    // the indices into screen changes and scene loads. Raised only while a handler is attached.
    static platform::Event<LSButtonClick> onLSbuttonclick;

    platform::Ref<platform::SceneObject>
        chaptersScrollView;  // the chapter strip; its animation plays on open
    // Child c is chapter c's button; a button's child 0 is its highlight. Its anchored position scrolls.
    platform::Ref<platform::RectTransform> chaptersTransform;
    // Child c is chapter c's grid of level buttons; a button's child 0 is its highlight.
    platform::Ref<platform::Transform> levelsTransform;
    platform::Ref<platform::SceneObject> levelsInfo;       // rewards and recommended rifle of the selection
    platform::Ref<platform::Transform> recommendedWeapon;  // child k - 1 pictures weapon number k
    platform::Ref<platform::SceneObject> chapterLocked;    // dialog: the chapter is locked
    platform::Ref<platform::SceneObject> levelLocked;      // dialog: the level is locked; offers the video
    platform::Ref<platform::SceneObject> recommendedGun;   // dialog: a stronger rifle is recommended
    platform::Ref<platform::Button> playButton;            // interactable only while a level is selected
    platform::Ref<platform::Text> xpText;                  // XP reward of the selected level
    platform::Ref<platform::Text> coinsText;               // coin reward of the selected level
    // By chapter: child 1 is the lock cover, child 3 the mark the unlock stamp removes.
    std::vector<platform::Ref<platform::Transform>> chaptersData;
    // By global level: child 0 highlight and current-level marker (animated), child 1 cleared mark, child 3
    // lock cover with an image.
    std::vector<platform::Ref<platform::Transform>> levelsData;
    int noOfLevelsInChapter = 5;
    std::vector<platform::Vec2> posz;  // strip position that brings chapter c into view

    int chapterToBeUnlocked = 0;
    int stampingChapter = -1;  // the chapter whose unlock stamp is showing; its cover waits for the stamp
    int previousChapterClicked = -1;  // the open chapter; -1 when none
    int previousLevelClicked = -1;    // the selected level's position in the open chapter; -1 when none
    int lastUnlockedLevel = -1;       // "LevelsUnlocked" as cached on opening; -1 until first enabled

    // Scene-bound: chapter buttons, level buttons (with their global level index), and the dialogs.
    void ChapterClicked(int index);
    void LevelClicked(int index);
    // The play button (0) passes the recommended-rifle gate first; 1 hides that dialog on the way out.
    void buttonClick(int index);
    void PlayClicked();  // play anyway: skips the gate
    void WatchVideoClicked();
    // A completed rewarded video, whichever offer asked for it: opens the level after the last unlocked one.
    void UnlockThisLevel();
    void RewardedVideoComplete();
    void LevelLockedOkClicked();
    void ChapterLockedOkClicked();
    void RecommendedGunCloseClicked();  // neither plays nor opens the store: the player thinks again

    // The stamp of the chapter that starts at the last unlocked level, once per install.
    void UnlockChapter();
    // Brings the chapter covers and level buttons up to the stored frontier.
    void UnlockLevels();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Brings the new chapter into view, then lifts its cover after a second.
    platform::Routine HideStamp(int chapter);
    // Logs the cleared chapter and reports its achievement (chapters 1 to 6).
    static void ReportClearedChapter(int chapter);
    // The level to play next: the unlock frontier, kept within the level tables.
    static int CurrentLevel();
    // Selects level `index` of the open chapter without a click: highlight, rewards, recommended rifle, play.
    void SelectLevel(int index);
    void PlayStripAnimation() const;
    void ClearSelection();
    void SetLevelHighlight(int position, bool on) const;
    void ShowRecommendedWeapon(int weaponNumber) const;  // 0 shows none
    void ShowCurrentLevelMarker() const;

    // The entry of a scene list, or null when the list is that short or the entry is gone.
    static platform::Transform* Entry(const std::vector<platform::Ref<platform::Transform>>& list, int index);
    // Child `index` of `node`, or null when there is no node; a node lacking the child is warned about.
    platform::Transform* Child(const platform::Transform* node, int index, std::string_view what) const;
    void SetChildActive(const platform::Transform* node, int index, bool active, std::string_view what) const;
};

}  // namespace SingleSceneTemplate
