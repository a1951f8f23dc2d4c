// A player of the gameplay scene through the automation interface: into a level from the main menu, then
// aiming by dragging the look, zooming with the slider and firing, as a person at the screen does.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "tests/e2e/AutomationClient.h"
#include "tests/e2e/LookAim.h"

namespace e2e {

class ChapterThreePlayer {
public:
    static constexpr const char* kComplete = "Canvas/Dialogs/LevelComplete";
    static constexpr const char* kFail = "Canvas/Dialogs/LevelFail";

    // Starts a game on a fresh data folder where `unlocked` levels are open (their chapters' stamps played)
    // and rifle `rifle` (1 to 4) is bought and equipped, waits for the menu and accepts the consent dialog.
    ChapterThreePlayer(int unlocked, int rifle);
    ~ChapterThreePlayer();
    ChapterThreePlayer(const ChapterThreePlayer&) = delete;
    ChapterThreePlayer& operator=(const ChapterThreePlayer&) = delete;

    // From the main menu through the level selection and the loading scene to level `level` (1-based), its
    // objective screen showing; then the objective screen's start.
    void EnterLevel(int level);
    void Start();

    void Click(const std::string& path);
    void Step(double seconds);
    bool IsShowing(const std::string& path);
    std::string Label(const std::string& path);
    int Pref(const char* key);
    // Steps until `path` shows, at most `seconds`.
    bool ShowsWithin(const std::string& path, double seconds);
    // Steps until the fail dialog shows (at most `seconds`, in steps of `stride`) and answers its hint.
    std::string FailHintWithin(double seconds, double stride = 1.0);

    // Watches `path` until it stands still in the picture, at most `seconds`; answers whether it did.
    bool StillWithin(const std::string& path, double seconds);

    // Zooms all the way, aims at `path` and fires once.
    void ShootAt(const std::string& path);
    // Zooms all the way and fires as the moving `path` crosses the crosshair, which waits ahead of it.
    void ShootAhead(const std::string& path);

    AutomationClient& Game() { return *game_; }

private:
    void ZoomAllTheWay();
    bool AimAt(const std::string& path, double tolerance, PicturePoint lead = {});
    void Fire();
    // Where `path` shows in the picture, from its centre.
    std::pair<double, double> OffCentre(const std::string& path);

    std::filesystem::path folder_ = FreshFolder("sniper-chapter-three");
    std::unique_ptr<AutomationClient> game_;
};

}  // namespace e2e
