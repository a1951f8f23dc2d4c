#include "tests/e2e/LevelPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/store/PrefsStore.h"
#include "platform/video/Mp4Duration.h"

namespace e2e {
namespace {

using nlohmann::json;

constexpr const char* kLevelSelection = "Canvas/Screens/LevelSelection";
constexpr const char* kLook = "Canvas/Hud/LookArea";
constexpr const char* kZoomSlider = "Canvas/Hud/ZoomSlider";
constexpr double kAimTolerance = 2.0;        // pixels from the picture's centre that count as on target
constexpr double kSliderHalfTravel = 142.0;  // from the slider's centre to its handle at either end
constexpr double kRoughTolerance = 30.0;     // pixels: near enough to lead a moving target from
constexpr double kLeadMeasure = 0.2;         // seconds over which a moving target's pace on screen is taken
constexpr double kLeadTime = 1.5;            // seconds the crosshair waits ahead of a moving target
constexpr int kLeadFrames = 240;             // frames the crosshair waits for it at most
constexpr int kLeadAttempts = 4;             // times the lead is taken afresh when the target passes wide
constexpr double kCrossing = 20.0;           // pixels beside the crosshair a target may pass and be hit
constexpr double kTyreCrossing = 6.0;        // pixels: the moment to fire at a crossing tyre
constexpr double kShotLatency = 0.1;         // seconds from the press to the hit
constexpr double kStillPace = 5.0;  // pixels a second: slower than this a target is aimed at directly
constexpr int kLevelsPerChapter = 5;
constexpr double kWatchStep = 0.2;  // seconds between two looks at a target that may have stopped
constexpr double kStill = 4.0;      // pixels a standing target may seem to move between two looks, zoomed

}  // namespace

LevelPlayer::LevelPlayer() : folder_(FreshFolder("sniper-levels")) {}

LevelPlayer::~LevelPlayer() {
    game_.reset();
    std::filesystem::remove_all(folder_);
}

void LevelPlayer::Boot(int unlocked, int rifle) {
    {
        auto store = platform::PrefsStore::Open(folder_ / "progress.db");
        store->SetInt("LevelsUnlocked", unlocked);
        store->SetInt("KEY_WEAPON_PURCHASED" + std::to_string(rifle - 1), 1);
        store->SetInt("equiepdWeapon", rifle - 1);
        for (int chapter = 1; chapter <= unlocked / kLevelsPerChapter; ++chapter) {
            store->SetInt("ChapterUnlocked" + std::to_string(chapter), 1);
        }
        store->Flush();
    }
    game_ = std::make_unique<AutomationClient>(folder_);
    std::string error;
    const double splash =
        platform::ReadMp4Duration(SNIPER_CONTENT_DIR "/video/DovSplash.mp4", error).value_or(0);
    ASSERT_EQ(game_->StepAndScene(splash + kLoadingWait), "MainMenu");
    Click("Canvas/Dialogs/Consent/Dialog/Window/Accept");
}

void LevelPlayer::EnterLevel(int level) {
    Click("Canvas/Screens/MainMenu/Play");
    // The selection opens on the frontier's chapter, which need not be the level's.
    const int chapter = (level - 1) / kLevelsPerChapter + 1;
    Click(std::string(kLevelSelection) + "/ChapterStrip/Chapters/Chapter" + std::to_string(chapter));
    Click(std::string(kLevelSelection) + "/Levels/Grid" + std::to_string(chapter) + "/Level" +
          std::to_string(level));
    Click(std::string(kLevelSelection) + "/Play");
    ASSERT_EQ(game_->StepAndScene(kLoadingWait), "GamePlayScene");
    ASSERT_TRUE(IsShowing(kObjective));
}

void LevelPlayer::Start() {
    Click(std::string(kObjective) + "/Window/Start");
}

void LevelPlayer::Play(int level) {
    EnterLevel(level);
    Start();
}

void LevelPlayer::Click(const std::string& path) {
    game_->Ok({{"cmd", "click"}, {"path", path}});
}

void LevelPlayer::Step(double seconds) {
    game_->Ok({{"cmd", "step"}, {"seconds", seconds}});
}

void LevelPlayer::StepFrames(int frames) {
    game_->Ok({{"cmd", "step"}, {"frames", frames}});
}

bool LevelPlayer::IsShowing(const std::string& path) {
    return game_->Ok({{"cmd", "get"}, {"path", path}}).value("activeInHierarchy", false);
}

std::string LevelPlayer::Label(const std::string& path) {
    return game_->Ok({{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})["value"];
}

json LevelPlayer::Prefs() {
    return game_->Ok({{"cmd", "prefs"}})["prefs"];
}

int LevelPlayer::Pref(const char* key) {
    return Prefs().value(key, 0);
}

bool LevelPlayer::ShowsWithin(const std::string& path, double seconds) {
    for (double waited = 0.0; waited < seconds; waited += 0.5) {
        if (IsShowing(path)) {
            return true;
        }
        Step(0.5);
    }
    return IsShowing(path);
}

std::string LevelPlayer::FailHintWithin(double seconds, double stride) {
    for (double waited = 0.0; waited < seconds && !IsShowing(kFail); waited += stride) {
        Step(stride);
    }
    EXPECT_TRUE(IsShowing(kFail)) << "no fail dialog within " << seconds << " s\n" << game_->LogTail();
    return Label(std::string(kFail) + "/Window/Hint");
}

bool LevelPlayer::StillWithin(const std::string& path, double seconds) {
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

// Drags the zoom slider's handle from the bottom of its track to the top: the scope at its strongest.
void LevelPlayer::ZoomAllTheWay() {
    const json centre = game_->Ok({{"cmd", "point"}, {"path", kZoomSlider}})["point"];
    const double x = centre[0].get<double>();
    const double y = centre[1].get<double>();
    game_->Ok({{"cmd", "drag"},
               {"path", kZoomSlider},
               {"from", {x, y - kSliderHalfTravel}},
               {"to", {x, y + kSliderHalfTravel}},
               {"frames", 8}});
    Step(0.5);
}

bool LevelPlayer::AimAt(const std::string& path, double tolerance, PicturePoint lead) {
    LookAim aim;
    aim.ask = [this](const json& command) { return game_->Ok(command); };
    aim.drag = [this](PicturePoint from, PicturePoint to) {
        game_->Ok({{"cmd", "drag"}, {"path", kLook}, {"from", from}, {"to", to}, {"frames", 6}});
    };
    aim.settle = [this] { Step(0.3); };
    aim.tolerance = tolerance;
    aim.lead = lead;
    return aim.At(path);
}

PicturePoint LevelPlayer::Apart(const std::string& path, const std::string& from) {
    const json a = game_->Ok({{"cmd", "project"}, {"path", path}})["point"];
    const json b = game_->Ok({{"cmd", "project"}, {"path", from}})["point"];
    return {a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>()};
}

std::pair<double, double> LevelPlayer::OffCentre(const std::string& path) {
    const json seen = game_->Ok({{"cmd", "project"}, {"path", path}});
    return {seen["point"][0].get<double>() - seen["width"].get<double>() / 2.0,
            seen["point"][1].get<double>() - seen["height"].get<double>() / 2.0};
}

void LevelPlayer::Fire() {
    game_->Ok({{"cmd", "press"}, {"path", "Canvas/Hud/Fire"}});
    Step(0.1);
    game_->Ok({{"cmd", "release"}, {"path", "Canvas/Hud/Fire"}});
}

bool LevelPlayer::ShootAt(const std::string& path) {
    ZoomAllTheWay();
    if (!AimAt(path, kAimTolerance)) {
        ADD_FAILURE() << "never aimed at " << path << "\n" << game_->LogTail();
        return false;
    }
    Fire();
    return true;
}

PicturePoint LevelPlayer::PaceOf(const std::string& path) {
    const auto [x0, y0] = OffCentre(path);
    Step(kLeadMeasure);
    const auto [x1, y1] = OffCentre(path);
    return {(x1 - x0) / kLeadMeasure, (y1 - y0) / kLeadMeasure};
}

bool LevelPlayer::ShootAhead(const std::string& path) {
    ZoomAllTheWay();
    for (int attempt = 0; attempt < kLeadAttempts; ++attempt) {
        if (!AimAt(path, kRoughTolerance)) {
            break;
        }
        const PicturePoint pace = PaceOf(path);
        if (std::hypot(pace[0], pace[1]) < kStillPace) {
            if (!AimAt(path, kAimTolerance)) {
                break;
            }
            Fire();
            return true;
        }
        if (!AimAt(path, kRoughTolerance, {pace[0] * kLeadTime, pace[1] * kLeadTime})) {
            break;
        }
        if (FireAsItCrosses(path, pace)) {
            return true;
        }
    }
    ADD_FAILURE() << path << " never crossed the crosshair\n" << game_->LogTail();
    return false;
}

// The crosshair holds still ahead of the target: the shot goes once the target is a shot's flight away
// along its way, if it passes near enough; otherwise nothing is fired.
bool LevelPlayer::FireAsItCrosses(const std::string& path, PicturePoint pace) {
    const double speed = std::hypot(pace[0], pace[1]);
    const PicturePoint way{pace[0] / speed, pace[1] / speed};
    for (int frame = 0; frame < kLeadFrames; ++frame) {
        const auto [x, y] = OffCentre(path);
        const double ahead = -(x * way[0] + y * way[1]);  // how far the target still has to go to the centre
        const double aside = std::abs(x * way[1] - y * way[0]);
        if (ahead <= speed * kShotLatency) {
            if (aside > kCrossing) {
                return false;
            }
            Fire();
            return true;
        }
        StepFrames(1);
    }
    return false;
}

bool LevelPlayer::ShootTyre(const std::string& path, double below) {
    ZoomAllTheWay();
    if (AimAt(path, kRoughTolerance)) {
        const PicturePoint pace = PaceOf(path);
        if (AimAt(path, kRoughTolerance, {pace[0] * kLeadTime, pace[1] * kLeadTime})) {
            for (int frame = 0; frame < kLeadFrames; ++frame) {
                const auto [x, y] = OffCentre(path);
                if (std::hypot(x, y - below) < kTyreCrossing) {
                    Fire();
                    return true;
                }
                StepFrames(1);
            }
        }
    }
    ADD_FAILURE() << path << " never crossed the crosshair\n" << game_->LogTail();
    return false;
}

}  // namespace e2e
