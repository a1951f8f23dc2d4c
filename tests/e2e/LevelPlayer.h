// A player's hands on the gameplay scene through the automation interface: from the main menu to a level,
// then looking, zooming and firing as a player does, and reading what the screen shows.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/LookAim.h"
#include "tests/e2e/AutomationClient.h"

namespace e2e {

using app::LookAim;
using app::PicturePoint;

class LevelPlayer {
public:
    static constexpr const char* kObjective = "Canvas/Objective";
    static constexpr const char* kComplete = "Canvas/Dialogs/LevelComplete";
    static constexpr const char* kFail = "Canvas/Dialogs/LevelFail";
    static constexpr double kLoadingWait = 10.0;  // the loading scene's fixed wait, and a little more
    static constexpr int kSteadiestRifle = 4;     // the store's last rifle: a shot lands where it is aimed

    LevelPlayer();
    ~LevelPlayer();
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    // Starts a game on a data folder where `unlocked` levels are open (their chapters' stamps played) and
    // rifle `rifle` (1 to 4) is bought and equipped, waits for the menu and accepts the consent dialog.
    void Boot(int unlocked = 0, int rifle = 1);
    // From the main menu, through the level selection and the loading scene, to level `level` (1-based),
    // its objective screen showing; then the objective screen's start.
    void EnterLevel(int level);
    void Start();
    // Both: the level is under way.
    void Play(int level);

    void Click(const std::string& path);
    void Step(double seconds);
    void StepFrames(int frames);
    bool IsShowing(const std::string& path);
    std::string Label(const std::string& path);
    nlohmann::json Prefs();
    int Pref(const char* key);

    // Steps until `path` shows, at most `seconds`.
    bool ShowsWithin(const std::string& path, double seconds);
    // Steps until the fail dialog shows (at most `seconds`, in steps of `stride`) and answers its hint.
    std::string FailHintWithin(double seconds, double stride = 1.0);
    // Watches `path` until it stands still in the picture, at most `seconds`; answers whether it did.
    bool StillWithin(const std::string& path, double seconds);
    // How far apart `path` and `from` show in the picture: against the ground under him a runner's pace
    // shows whatever the view does meanwhile.
    PicturePoint Apart(const std::string& path, const std::string& from);
    // Drags the zoom slider all the way: at a distance a runner's pace shows only through the scope.
    void ZoomAllTheWay();

    // Zooms, aims at `path` until it sits under the crosshair and fires once. False when the aim never got
    // there.
    bool ShootAt(const std::string& path);
    // A moving target is led: the crosshair waits ahead of it on its way, and the shot goes as it crosses;
    // one standing still is aimed at directly.
    bool ShootAhead(const std::string& path);
    // A tyre is small: the crosshair waits ahead of it, `below` pixels under its centre (its lower half,
    // clear of the car's body), and the shot goes as that point reaches the crosshair.
    bool ShootTyre(const std::string& path, double below);

    AutomationClient& Game() { return *game_; }

private:
    bool AimAt(const std::string& path, double tolerance, PicturePoint lead = {});
    std::pair<double, double> OffCentre(const std::string& path);
    bool FireAsItCrosses(const std::string& path, PicturePoint pace);
    // How fast `path` moves across the picture, in pixels a second.
    PicturePoint PaceOf(const std::string& path);
    void Fire();

    std::filesystem::path folder_;
    std::unique_ptr<AutomationClient> game_;
};

}  // namespace e2e
