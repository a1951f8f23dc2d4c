// Playing a level as a player does, from the main menu, driven through the automation interface on the real
// content: the objective screen, play, the fail hints, pausing, the dialogs' buttons and the rewarded skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/store/PrefsStore.h"
#include "platform/video/Mp4Duration.h"
#include "tests/e2e/AutomationClient.h"
#include "tests/e2e/LookAim.h"

namespace e2e {
namespace {

using nlohmann::json;

constexpr const char* kLevelSelection = "Canvas/Screens/LevelSelection";
constexpr const char* kObjective = "Canvas/Objective";
constexpr const char* kPause = "Canvas/Pause";
constexpr const char* kComplete = "Canvas/Dialogs/LevelComplete";
constexpr const char* kFail = "Canvas/Dialogs/LevelFail";
constexpr const char* kLook = "Canvas/Hud/LookArea";
constexpr double kLoadingWait = 10.0;        // the loading scene's fixed wait, and a little more
constexpr double kAimTolerance = 2.0;        // pixels from the picture's centre that count as on target
constexpr double kSliderHalfTravel = 142.0;  // from the slider's centre to its handle at either end
constexpr double kRoughTolerance = 30.0;     // pixels: near enough to lead a moving target from
constexpr double kLeadMeasure = 0.2;         // seconds over which a moving target's pace on screen is taken
constexpr double kLeadTime = 1.5;            // seconds the crosshair waits ahead of a moving target
constexpr int kLeadFrames = 240;             // frames the crosshair waits for it at most
constexpr double kCrossing = 6.0;            // pixels: the moment to fire at a crossing target
constexpr double kBelowTyreCentre = 12.0;    // pixels, at the strongest zoom on level 7
constexpr int kSteadiestRifle = 4;           // the store's last rifle: a shot lands where it is aimed
constexpr const char* kZoomSlider = "Canvas/Hud/ZoomSlider";
constexpr const char* kPrisoner = "Levels/Level01/Prisoner/Model/Torso";

class GamePlayFlowTest : public testing::Test {
protected:
    // Starts a game on a data folder where `unlocked` levels are open (their chapters' stamps played) and
    // rifle `rifle` (1 to 4) is bought and equipped, waits for the menu and accepts the consent dialog.
    void Boot(int unlocked = 0, int rifle = 1) {
        {
            auto store = platform::PrefsStore::Open(folder_ / "progress.db");
            store->SetInt("LevelsUnlocked", unlocked);
            store->SetInt("KEY_WEAPON_PURCHASED" + std::to_string(rifle - 1), 1);
            store->SetInt("equiepdWeapon", rifle - 1);
            for (int chapter = 1; chapter <= unlocked / 5; ++chapter) {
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
    // From the main menu, through the level selection and the loading scene, to level `level` (1-based).
    void EnterLevel(int level) {
        Click("Canvas/Screens/MainMenu/Play");
        const int chapter = (level - 1) / 5 + 1;
        if (chapter > 1) {
            Click(std::string(kLevelSelection) + "/ChapterStrip/Chapters/Chapter" + std::to_string(chapter));
        }
        Click(std::string(kLevelSelection) + "/Levels/Grid" + std::to_string(chapter) + "/Level" +
              std::to_string(level));
        Click(std::string(kLevelSelection) + "/Play");
        ASSERT_EQ(game_->StepAndScene(kLoadingWait), "GamePlayScene");
        ASSERT_TRUE(IsShowing(kObjective));
    }
    void PressBackKey() {
        for (const char* state : {"down", "up"}) {
            game_->Ok({{"cmd", "key"}, {"name", "Back Key"}, {"state", state}});
            game_->Ok({{"cmd", "step"}, {"frames", 2}});
        }
    }
    void Start() { Click(std::string(kObjective) + "/Window/Start"); }
    void Click(const std::string& path) { game_->Ok({{"cmd", "click"}, {"path", path}}); }
    void Step(double seconds) { game_->Ok({{"cmd", "step"}, {"seconds", seconds}}); }
    bool IsShowing(const std::string& path) {
        return game_->Ok({{"cmd", "get"}, {"path", path}}).value("activeInHierarchy", false);
    }
    std::string Label(const std::string& path) {
        return game_->Ok({{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})["value"];
    }
    json Prefs() { return game_->Ok({{"cmd", "prefs"}})["prefs"]; }
    int Pref(const char* key) { return Prefs().value(key, 0); }
    json Session() { return game_->Ok({{"cmd", "session"}}); }
    // Steps until the fail dialog shows (at most `seconds`) and answers its hint.
    std::string FailHintWithin(double seconds) {
        for (double waited = 0.0; waited < seconds && !IsShowing(kFail); waited += 1.0) {
            Step(1.0);
        }
        EXPECT_TRUE(IsShowing(kFail)) << "no fail dialog within " << seconds << " s";
        return Label(std::string(kFail) + "/Window/Hint");
    }
    // Drags the zoom slider's handle from the bottom of its track to the top: the scope at its strongest.
    void ZoomAllTheWay() {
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
    // Turns the view by dragging on the look area until `path` shows at the centre of the picture (or
    // `lead` ahead of it), as a player lines up the crosshair.
    bool AimAt(const std::string& path, double tolerance = kAimTolerance, PicturePoint lead = {}) {
        LookAim aim;
        aim.drag = [this](PicturePoint from, PicturePoint to) {
            game_->Ok({{"cmd", "drag"}, {"path", kLook}, {"from", from}, {"to", to}, {"frames", 6}});
        };
        aim.settle = [this] { Step(0.3); };
        aim.tolerance = tolerance;
        aim.lead = lead;
        return aim.At(*game_, path);
    }
    void Fire() {
        game_->Ok({{"cmd", "press"}, {"path", "Canvas/Hud/Fire"}});
        Step(0.1);
        game_->Ok({{"cmd", "release"}, {"path", "Canvas/Hud/Fire"}});
    }
    // Steps until `path` shows, at most `seconds`.
    bool ShowsWithin(const std::string& path, double seconds) {
        for (double waited = 0.0; waited < seconds; waited += 0.5) {
            if (IsShowing(path)) {
                return true;
            }
            Step(0.5);
        }
        return IsShowing(path);
    }
    // Where `path` shows in the picture, from its centre.
    std::pair<double, double> OffCentre(const std::string& path) {
        const json seen = game_->Ok({{"cmd", "project"}, {"path", path}});
        return {seen["point"][0].get<double>() - seen["width"].get<double>() / 2.0,
                seen["point"][1].get<double>() - seen["height"].get<double>() / 2.0};
    }
    // A moving target is led: the crosshair waits ahead of it on its way, and the shot goes as it crosses,
    // `below` pixels under the object's centre (a tyre's lower half, clear of the car's body).
    void ShootAhead(const std::string& path, double below) {
        ZoomAllTheWay();
        ASSERT_TRUE(AimAt(path, kRoughTolerance)) << path;
        const auto [x0, y0] = OffCentre(path);
        Step(kLeadMeasure);
        const auto [x1, y1] = OffCentre(path);
        const PicturePoint lead{(x1 - x0) / kLeadMeasure * kLeadTime, (y1 - y0) / kLeadMeasure * kLeadTime};
        ASSERT_TRUE(AimAt(path, kRoughTolerance, lead)) << path;
        for (int frame = 0; frame < kLeadFrames; ++frame) {
            const auto [x, y] = OffCentre(path);
            if (std::hypot(x, y - below) < kCrossing) {
                Fire();
                return;
            }
            game_->Ok({{"cmd", "step"}, {"frames", 1}});
        }
        ADD_FAILURE() << path << " never crossed the crosshair";
    }
    // Zooms, aims at `path` and fires once.
    void ShootAt(const std::string& path) {
        ZoomAllTheWay();
        ASSERT_TRUE(AimAt(path)) << path << "\n" << game_->LogTail();
        Fire();
    }
    json LevelScript(int level) {
        char root[16];
        std::snprintf(root, sizeof root, "Levels/Level%02d", level);
        return game_->Ok({{"cmd", "get"}, {"path", root}, {"component", "LevelScript"}})["fields"];
    }
    // Nothing paid: the stored totals as a fresh data folder has them.
    void ExpectNothingPaid() {
        EXPECT_EQ(Pref("Coins"), 0);
        EXPECT_EQ(Pref("XP"), 0);
        EXPECT_EQ(Pref("Kills"), 0);
    }
    bool Playing() { return Session().value("LEVEL_END", true) == false; }

    std::filesystem::path folder_ = FreshFolder("sniper-gameplay");
    std::unique_ptr<AutomationClient> game_;

    ~GamePlayFlowTest() override {
        game_.reset();
        std::filesystem::remove_all(folder_);
    }
};

TEST_F(GamePlayFlowTest, TheObjectiveScreenShowsLevelOnesObjectiveAndRewards) {
    Boot();
    EnterLevel(1);
    EXPECT_EQ(Label(std::string(kObjective) + "/Window/Objective"), "Prisoner has escaped. Stop him");
    EXPECT_EQ(Label(std::string(kObjective) + "/Window/Coins"), "100");
    EXPECT_EQ(Label(std::string(kObjective) + "/Window/Xp"), "10");
    EXPECT_FALSE(IsShowing("Canvas/Hud"));
    Start();
    EXPECT_FALSE(IsShowing(kObjective));
    EXPECT_TRUE(IsShowing("Canvas/Hud"));
    EXPECT_FALSE(IsShowing("Canvas/Header"));
    Step(0.2);
    EXPECT_EQ(Label("Canvas/Hud/Kills"), "0/1");
}

TEST_F(GamePlayFlowTest, ShootingThePrisonerWinsLevelOnePaysItAndNextLeadsToLevelTwo) {
    Boot();
    EnterLevel(1);
    Start();
    ZoomAllTheWay();
    ASSERT_TRUE(AimAt(kPrisoner)) << game_->LogTail();
    Fire();
    EXPECT_TRUE(LevelScript(1).value("isSlowMotion", false)) << "the last kill flies as bullet time";
    EXPECT_TRUE(ShowsWithin(kComplete, 40.0)) << game_->LogTail();
    EXPECT_FALSE(IsShowing(kFail));
    EXPECT_EQ(Label(std::string(kComplete) + "/Window/Coins"), "100");
    EXPECT_EQ(Label(std::string(kComplete) + "/Window/Xp"), "10");
    EXPECT_EQ(Pref("Coins"), 100);
    EXPECT_EQ(Pref("XP"), 10);
    EXPECT_EQ(Pref("Kills"), 1);
    EXPECT_EQ(Pref("LevelsUnlocked"), 1);
    Click(std::string(kComplete) + "/Window/Next");
    EXPECT_EQ(game_->StepAndScene(kLoadingWait), "MainMenu");
    EXPECT_TRUE(IsShowing(kLevelSelection));
    EXPECT_EQ(Session()["currentLevelNumber"], 1);
}

TEST_F(GamePlayFlowTest, WinningLevelOneAgainPaysAgainAndLeavesTheFrontier) {
    Boot(1, kSteadiestRifle);
    EnterLevel(1);
    Start();
    ShootAt(kPrisoner);
    EXPECT_TRUE(ShowsWithin(kComplete, 40.0)) << game_->LogTail();
    EXPECT_EQ(Pref("Coins"), 100);
    EXPECT_EQ(Pref("LevelsUnlocked"), 1);
}

TEST_F(GamePlayFlowTest, AKillAfterRestartingIsCountedOnce) {
    Boot(0, kSteadiestRifle);
    EnterLevel(1);
    Start();
    Click("Canvas/Hud/Pause");
    Click(std::string(kPause) + "/Window/Restart");
    ASSERT_EQ(game_->StepAndScene(kLoadingWait), "GamePlayScene");
    Start();
    ShootAt(kPrisoner);
    EXPECT_TRUE(ShowsWithin(kComplete, 40.0)) << game_->LogTail();
    EXPECT_EQ(Label("Canvas/Hud/Kills"), "1/1");
    EXPECT_EQ(LevelScript(1)["killCount"], 1);
    EXPECT_EQ(Pref("Kills"), 1);
    EXPECT_EQ(Pref("Coins"), 100);
}

TEST_F(GamePlayFlowTest, ShootingAGuardOnLevelOneFailsForThePolice) {
    Boot(0, kSteadiestRifle);
    EnterLevel(1);
    Start();
    ShootAt("Levels/Level01/GuardLeft/Model/Torso");
    EXPECT_EQ(FailHintWithin(40.0), "You cannot kill Police Officers!");
    ExpectNothingPaid();
}

TEST_F(GamePlayFlowTest, ShootingTheShopkeeperOnLevelThreeFailsForTheInnocent) {
    Boot(3, kSteadiestRifle);
    EnterLevel(3);
    Start();
    ShootAt("Levels/Level03/Shopkeeper/Model/Torso");
    EXPECT_FALSE(LevelScript(3).value("isSlowMotion", true)) << "never bullet time on the third level";
    EXPECT_EQ(FailHintWithin(10.0), "Dont kill innocent people.");
    EXPECT_EQ(Pref("Coins"), 0);
}

TEST_F(GamePlayFlowTest, TheGunmanOnLevelThreeFallsWithoutBulletTime) {
    Boot(3, kSteadiestRifle);
    EnterLevel(3);
    Start();
    ShootAt("Levels/Level03/Gunman/Model/Torso");
    EXPECT_FALSE(LevelScript(3).value("isSlowMotion", true));
    EXPECT_TRUE(ShowsWithin(kComplete, 5.0)) << game_->LogTail();
    EXPECT_EQ(Pref("Coins"), 120);
}

TEST_F(GamePlayFlowTest, AMissOnTheHostageLevelWastesTheBullet) {
    Boot(6, kSteadiestRifle);
    EnterLevel(6);
    Start();
    ShootAt("Levels/Level06/Dock");
    EXPECT_EQ(FailHintWithin(5.0), "You wasted the Bullet!");
    EXPECT_EQ(Pref("Coins"), 0);
}

TEST_F(GamePlayFlowTest, WaitingOnLevelOneLetsThePrisonerEscape) {
    Boot();
    EnterLevel(1);
    Start();
    EXPECT_EQ(FailHintWithin(60.0), "Criminal has escaped, you need to shoot fast.");
    EXPECT_FALSE(IsShowing(kComplete));
    ExpectNothingPaid();
    EXPECT_EQ(Pref("LevelsUnlocked"), 0);
}

TEST_F(GamePlayFlowTest, TheCabOnLevelSevenGetsAwayUnlessItsTyreIsShot) {
    Boot(9);
    EnterLevel(7);
    Start();
    EXPECT_EQ(FailHintWithin(60.0), "Criminal has escaped, you need to shoot fast.");
    EXPECT_EQ(Pref("Coins"), 0);
}

TEST_F(GamePlayFlowTest, TheEnemySniperOnLevelNineKillsAPlayerWhoWaits) {
    Boot(9);
    EnterLevel(9);
    Start();
    EXPECT_EQ(FailHintWithin(120.0), "Watch out of Sniper!");
    EXPECT_TRUE(IsShowing("Canvas/Hud/CrackedGlass"));
    EXPECT_EQ(Pref("Coins"), 0);
}

TEST_F(GamePlayFlowTest, TheEnemySniperOnLevelNineFallsToOneShot) {
    Boot(9, kSteadiestRifle);
    EnterLevel(9);
    Start();
    ShootAt("Levels/Level09/Sniper/Model/Torso");
    EXPECT_TRUE(ShowsWithin(kComplete, 40.0)) << game_->LogTail();
    EXPECT_FALSE(IsShowing(kFail)) << "his laser stops with him";
    EXPECT_EQ(Pref("Coins"), 180);
}

TEST_F(GamePlayFlowTest, AShotTyreOnLevelSevenCrashesTheCabAndItsGangFights) {
    Boot(9, kSteadiestRifle);
    EnterLevel(7);
    Start();
    Step(1.0);
    ShootAhead("Levels/Level07/Cab/WheelRearLeft", kBelowTyreCentre);
    ASSERT_TRUE(ShowsWithin("Levels/Level07/Cab/Gang", 10.0)) << game_->LogTail();
    EXPECT_TRUE(IsShowing("Canvas/Hud/HealthBar")) << "the gang shoots back";
    for (const char* gangster : {"GangsterLeft", "GangsterRight"}) {
        ShootAt(std::string("Levels/Level07/Cab/Gang/") + gangster + "/Model/Torso");
        Step(1.0);
    }
    EXPECT_TRUE(ShowsWithin(kComplete, 40.0)) << game_->LogTail();
    EXPECT_EQ(Pref("Kills"), 2);
}

TEST_F(GamePlayFlowTest, PauseStopsTheClockAndResumeGoesOn) {
    Boot();
    EnterLevel(1);
    Start();
    Step(2.0);
    Click("Canvas/Hud/Pause");
    EXPECT_TRUE(IsShowing(kPause));
    EXPECT_EQ(Label(std::string(kPause) + "/Window/Objective"), "Prisoner has escaped. Stop him");
    const json before =
        game_->Ok({{"cmd", "get"}, {"path", "Levels/Level01/Prisoner"}, {"component", "SplineMove"}});
    Step(60.0);
    EXPECT_FALSE(IsShowing(kFail)) << "the escape waits while paused";
    Click(std::string(kPause) + "/Window/Resume");
    EXPECT_FALSE(IsShowing(kPause));
    EXPECT_EQ(FailHintWithin(60.0), "Criminal has escaped, you need to shoot fast.");
}

TEST_F(GamePlayFlowTest, TheBackKeyPausesAndResumes) {
    Boot();
    EnterLevel(1);
    Start();
    PressBackKey();
    EXPECT_TRUE(IsShowing(kPause));
    EXPECT_TRUE(Playing());
    PressBackKey();
    EXPECT_FALSE(IsShowing(kPause));
}

TEST_F(GamePlayFlowTest, RestartFromPauseReloadsTheSameLevelAndHomeLeadsToTheMainMenu) {
    Boot();
    EnterLevel(1);
    Start();
    Click("Canvas/Hud/Pause");
    Click(std::string(kPause) + "/Window/Restart");
    EXPECT_EQ(game_->StepAndScene(kLoadingWait), "GamePlayScene");
    EXPECT_EQ(Session()["currentLevelNumber"], 0);
    EXPECT_TRUE(IsShowing(kObjective));
    Start();
    Click("Canvas/Hud/Pause");
    Click(std::string(kPause) + "/Window/Home");
    EXPECT_EQ(game_->StepAndScene(kLoadingWait), "MainMenu");
    EXPECT_TRUE(IsShowing("Canvas/Screens/MainMenu"));
    EXPECT_EQ(Pref("Kills"), 0) << "no kills were made";
}

TEST_F(GamePlayFlowTest, TheRewardedSkipLoadsTheNextLevelAndMovesTheFrontier) {
    Boot();
    EnterLevel(1);
    Start();
    FailHintWithin(60.0);
    Click(std::string(kFail) + "/Window/Skip");
    game_->Ok({{"cmd", "reward"}});
    EXPECT_EQ(Pref("LevelsUnlocked"), 1);
    EXPECT_EQ(game_->StepAndScene(kLoadingWait), "GamePlayScene");
    EXPECT_EQ(Session()["currentLevelNumber"], 1);
    EXPECT_TRUE(IsShowing(kObjective)) << "the next level starts afresh";
    ExpectNothingPaid();
}

TEST_F(GamePlayFlowTest, RetryingAfterAFailureStartsTheLevelAgainWithOneDialog) {
    Boot();
    EnterLevel(1);
    Start();
    FailHintWithin(60.0);
    Step(1.5);  // the level-end advert comes a second after the dialog
    Click(std::string(kFail) + "/Window/Retry");
    EXPECT_EQ(game_->StepAndScene(kLoadingWait), "GamePlayScene");
    EXPECT_TRUE(Playing()) << "the level end is cleared";
    Start();
    EXPECT_EQ(FailHintWithin(60.0), "Criminal has escaped, you need to shoot fast.");
    Step(1.5);
    const json calls = game_->Ok({{"cmd", "ads"}})["calls"];
    const auto levelEnds = std::count_if(calls.begin(), calls.end(), [](const json& call) {
        return call["name"] == "ShowInterstitial" && call["argument"] == "2";
    });
    EXPECT_EQ(levelEnds, 2) << "one level-end advert per level played";
}

}  // namespace
}  // namespace e2e
