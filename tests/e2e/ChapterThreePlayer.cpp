/*
 * Plays the game by sending it commands and reading back what its scene shows. The constructor
 * writes the progress store first, then starts the game and brings it to the main menu; EnterLevel
 * and Start must follow in that order before any shot. Waiting means stepping the game's time in
 * small pieces and looking again after each. Aiming works from the target's projected place in the
 * picture, measured from the centre, which is where a shot goes.
 */
#include "tests/e2e/ChapterThreePlayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/store/PrefsStore.h"
#include "platform/video/Mp4Duration.h"

namespace e2e {
namespace {

using nlohmann::json;

constexpr const char* kLevelSelection = "Canvas/Screens/LevelSelection";
constexpr const char* kObjective = "Canvas/Objective";
constexpr const char* kLook = "Canvas/Hud/LookArea";
constexpr const char* kZoomSlider = "Canvas/Hud/ZoomSlider";
constexpr double kLoadingWait = 10.0;        // the loading scene's fixed wait, and a little more
constexpr double kAimTolerance = 2.0;        // pixels from the picture's centre that count as on target
constexpr double kSliderHalfTravel = 142.0;  // from the slider's centre to its handle at either end
constexpr double kRoughTolerance = 30.0;     // pixels: near enough to lead a moving target from
constexpr double kLeadMeasure = 0.2;         // seconds over which a moving target's pace on screen is taken
constexpr double kLeadTime = 1.5;            // seconds the crosshair waits ahead of a moving target
// At 60 frames a second this is four seconds, well beyond the 1.5 seconds of lead, so a target
// that slows down somewhat still arrives in time.
constexpr int kLeadFrames = 240;             // frames the crosshair waits for it at most
constexpr double kCrossing = 6.0;            // pixels: the moment to fire at a crossing target
constexpr int kLevelsPerChapter = 5;
constexpr double kWatchStep = 0.2;  // seconds between two looks at a target that may have stopped
// With looks 0.2 seconds apart, this lets through anything slower than about 20 pixels a second.
constexpr double kStill = 4.0;      // pixels a standing target may seem to move between two looks, zoomed

}  // namespace

ChapterThreePlayer::ChapterThreePlayer(int unlocked, int rifle) {
    {
        // The inner block closes the store before the game starts on the same folder, so the two
        // never hold the file together.
        auto store = platform::PrefsStore::Open(folder_ / "progress.db");
        store->SetInt("LevelsUnlocked", unlocked);
        // Rifles count from 1 here but from 0 in the store: rifle 2 is written as
        // KEY_WEAPON_PURCHASED1 and equipped as 1.
        store->SetInt("KEY_WEAPON_PURCHASED" + std::to_string(rifle - 1), 1);
        store->SetInt("equiepdWeapon", rifle - 1);
        // Whole division marks only chapters already completed: 14 unlocked levels give 14 / 5 =
        // 2, so chapters 1 and 2 are written and the third is not.
        for (int chapter = 1; chapter <= unlocked / kLevelsPerChapter; ++chapter) {
            store->SetInt("ChapterUnlocked" + std::to_string(chapter), 1);
        }
        store->Flush();
    }
    game_ = std::make_unique<AutomationClient>(folder_);
    std::string error;
    // The wait follows the splash video's real length, so changing the video needs no change here.
    // If the length can't be read it counts as 0 and only the loading wait is left.
    const double splash =
        platform::ReadMp4Duration(SNIPER_CONTENT_DIR "/video/DovSplash.mp4", error).value_or(0);
    // EXPECT and not ASSERT, because ASSERT returns from the function and can't be used in a
    // constructor. The consent click is therefore tried even in the wrong scene.
    EXPECT_EQ(game_->StepAndScene(splash + kLoadingWait), "MainMenu");
    Click("Canvas/Dialogs/Consent/Dialog/Window/Accept");
}

ChapterThreePlayer::~ChapterThreePlayer() {
    // The client goes first because its game uses the folder; left to the member destructors, it
    // would outlive the folder's removal.
    game_.reset();
    std::filesystem::remove_all(folder_);
}

void ChapterThreePlayer::EnterLevel(int level) {
    Click("Canvas/Screens/MainMenu/Play");
    // Levels 11 to 15 all give chapter 3: (11 - 1) / 5 + 1 and (15 - 1) / 5 + 1 are both 3.
    // Without the - 1, level 15 would land in chapter 4.
    const int chapter = (level - 1) / kLevelsPerChapter + 1;
    if (chapter > 1) {
        Click(std::string(kLevelSelection) + "/ChapterStrip/Chapters/Chapter" + std::to_string(chapter));
    }
    Click(std::string(kLevelSelection) + "/Levels/Grid" + std::to_string(chapter) + "/Level" +
          std::to_string(level));
    Click(std::string(kLevelSelection) + "/Play");
    // A failed ASSERT leaves only this method; the calling test is marked as failed but runs on
    // unless it checks for that.
    ASSERT_EQ(game_->StepAndScene(kLoadingWait), "GamePlayScene");
    ASSERT_TRUE(IsShowing(kObjective));
}

void ChapterThreePlayer::Start() {
    Click(std::string(kObjective) + "/Window/Start");
}

void ChapterThreePlayer::Click(const std::string& path) {
    game_->Ok({{"cmd", "click"}, {"path", path}});
}

void ChapterThreePlayer::Step(double seconds) {
    game_->Ok({{"cmd", "step"}, {"seconds", seconds}});
}

bool ChapterThreePlayer::IsShowing(const std::string& path) {
    // A reply without the flag counts as not showing.
    return game_->Ok({{"cmd", "get"}, {"path", path}}).value("activeInHierarchy", false);
}

std::string ChapterThreePlayer::Label(const std::string& path) {
    return game_->Ok({{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})["value"];
}

int ChapterThreePlayer::Pref(const char* key) {
    // A key that was never written reads as 0, the same as a stored 0.
    return game_->Ok({{"cmd", "prefs"}})["prefs"].value(key, 0);
}

// Looks before it steps and once more at the end, so even 0 seconds gives one look. Half-second
// steps can overrun the limit: 1.2 seconds ends after 1.5.
bool ChapterThreePlayer::ShowsWithin(const std::string& path, double seconds) {
    for (double waited = 0.0; waited < seconds; waited += 0.5) {
        if (IsShowing(path)) {
            return true;
        }
        Step(0.5);
    }
    return IsShowing(path);
}

std::string ChapterThreePlayer::FailHintWithin(double seconds, double stride) {
    for (double waited = 0.0; waited < seconds && !IsShowing(kFail); waited += stride) {
        Step(stride);
    }
    // A missing dialog is recorded with the log, yet the hint is still read and returned, so the
    // caller's comparison runs as well.
    EXPECT_TRUE(IsShowing(kFail)) << "no fail dialog within " << seconds << " s\n" << game_->LogTail();
    return Label(std::string(kFail) + "/Window/Hint");
}

void ChapterThreePlayer::ZoomAllTheWay() {
    const json centre = game_->Ok({{"cmd", "point"}, {"path", kZoomSlider}})["point"];
    const double x = centre[0].get<double>();
    const double y = centre[1].get<double>();
    // The drag covers the slider's whole travel, 284 pixels from 142 on one side of the centre to
    // 142 on the other; the pause after it lets the view settle before aiming.
    game_->Ok({{"cmd", "drag"},
               {"path", kZoomSlider},
               {"from", {x, y - kSliderHalfTravel}},
               {"to", {x, y + kSliderHalfTravel}},
               {"frames", 8}});
    Step(0.5);
}

// LookAim does the aiming and is given only the means: how to drag the look and how long to wait
// after. The lead is an offset in pixels from the target, zero for a plain shot.
bool ChapterThreePlayer::AimAt(const std::string& path, double tolerance, PicturePoint lead) {
    LookAim aim;
    aim.drag = [this](PicturePoint from, PicturePoint to) {
        game_->Ok({{"cmd", "drag"}, {"path", kLook}, {"from", from}, {"to", to}, {"frames", 6}});
    };
    aim.settle = [this] { Step(0.3); };
    aim.tolerance = tolerance;
    aim.lead = lead;
    return aim.At(*game_, path);
}

void ChapterThreePlayer::Fire() {
    game_->Ok({{"cmd", "press"}, {"path", "Canvas/Hud/Fire"}});
    // The button is held for a tenth of a second so that press and release fall in different
    // frames; the target moves on meanwhile.
    Step(0.1);
    game_->Ok({{"cmd", "release"}, {"path", "Canvas/Hud/Fire"}});
}

std::pair<double, double> ChapterThreePlayer::OffCentre(const std::string& path) {
    const json seen = game_->Ok({{"cmd", "project"}, {"path", path}});
    // Positive values lie beyond the centre and negative ones before it: at a width of 1280, a
    // point at 700 gives 60.
    return {seen["point"][0].get<double>() - seen["width"].get<double>() / 2.0,
            seen["point"][1].get<double>() - seen["height"].get<double>() / 2.0};
}

// Each look is compared with the one just before, not with the first, so a target that walks and
// then halts is noticed. Someone moving straight along the line of sight can also pass as still.
bool ChapterThreePlayer::StillWithin(const std::string& path, double seconds) {
    auto [x0, y0] = OffCentre(path);
    for (double waited = 0.0; waited < seconds; waited += kWatchStep) {
        Step(kWatchStep);
        const auto [x1, y1] = OffCentre(path);
        if (std::hypot(x1 - x0, y1 - y0) < kStill) {
            return true;
        }
        x0 = x1;
        y0 = y1;
    }
    return false;
}

void ChapterThreePlayer::ShootAt(const std::string& path) {
    ZoomAllTheWay();
    // If the aim fails, no shot is fired and the method returns with the failure recorded.
    ASSERT_TRUE(AimAt(path, kAimTolerance)) << path << "\n" << game_->LogTail();
    Fire();
}

// Needs a target that keeps moving on a steady course, since its pace is measured once and then
// relied on. Aiming roughly is enough at first, because the pace comes from the difference of two
// looks.
void ChapterThreePlayer::ShootAhead(const std::string& path) {
    ZoomAllTheWay();
    ASSERT_TRUE(AimAt(path, kRoughTolerance)) << path;
    const auto [x0, y0] = OffCentre(path);
    Step(kLeadMeasure);
    const auto [x1, y1] = OffCentre(path);
    // A target that shifts 8 pixels in 0.2 seconds moves at 40 a second, so the crosshair is set
    // 60 pixels ahead, where it should arrive 1.5 seconds later.
    const PicturePoint lead{(x1 - x0) / kLeadMeasure * kLeadTime, (y1 - y0) / kLeadMeasure * kLeadTime};
    ASSERT_TRUE(AimAt(path, kRoughTolerance, lead)) << path;
    for (int frame = 0; frame < kLeadFrames; ++frame) {
        const auto [x, y] = OffCentre(path);
        // Steps of one frame keep a crossing target from jumping over this 6-pixel circle between
        // two looks.
        if (std::hypot(x, y) < kCrossing) {
            Fire();
            return;
        }
        game_->Ok({{"cmd", "step"}, {"frames", 1}});
    }
    // Reached when the target stopped, turned or passed the centre at 6 pixels or more; no shot
    // has been fired then.
    ADD_FAILURE() << path << " never crossed the crosshair";
}

}  // namespace e2e
