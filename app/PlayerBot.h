// The player bot: plays levels from the main menu with a player's input, reading only what the screen shows.
#pragma once

#include <string>
#include <utility>

#include "app/BotLink.h"
#include "app/LookAim.h"

namespace app {

struct BotTarget;
class BotTargets;

// How one level went.
struct LevelOutcome {
    int level = 0;  // 1-based, as the level selection numbers them
    bool won = false;
    std::string reason;    // when lost: the fail dialog's hint, or why the bot could not play on
    double seconds = 0.0;  // game time from the objective screen's start to the level's end
    int shots = 0;
};

// A tester, not a cheat: it only clicks, drags, moves the zoom slider and reads; it never sets a field,
// calls an operation or writes a store key. Every wait is capped in game time, so no level can hold it.
class PlayerBot {
public:
    static constexpr double kLevelTimeCap = 240.0;  // game seconds a level may take before the bot gives up

    explicit PlayerBot(BotLink link) : link_(std::move(link)) {}

    // Plays `level` from the main menu or the level selection, and goes back to the main menu after.
    LevelOutcome Play(int level);
    // The outcome as one line of the bot's table.
    static std::string Line(const LevelOutcome& outcome);

private:
    static constexpr int kAimDrags = 40;  // drags an aim may take at most

    void ReachMenu();
    void DismissMenuDialogs();
    void EnterLevel(int level);
    bool PlayWithTheRecommendedRifle();
    void PlayToTheEnd(const std::string& levelRoot, LevelOutcome& outcome);
    // True when the level's end dialog shows; fills the outcome's result.
    bool IsOver(LevelOutcome& outcome);
    // Aims at the target (leading it when it moves) and fires; false when no shot went off. A tyre is hit in
    // its lower half, clear of the body.
    bool Shoot(const BotTarget& target, BotTargets& targets);
    // Drags the look until `path`, shifted by `lead`, shows within `tolerance` pixels of the crosshair;
    // `pace` is the target's own motion in the picture; at most `drags` drags. False when it never got there.
    bool AimAt(const std::string& path, double tolerance, PicturePoint lead, PicturePoint pace = {},
               int drags = kAimDrags);
    PicturePoint OffCentre(const std::string& path) { return LookAim{.ask = link_.send}.OffCentre(path); }
    PicturePoint PaceOf(const std::string& path);
    // Fires as the target passes within `crossing` pixels of the crosshair; false when it passes wider.
    bool FireAsItCrosses(const std::string& path, PicturePoint low, PicturePoint pace, double crossing,
                         double latency);
    // Picture pixels under the aim point the crosshair is held at, against the equipped rifle's kick.
    double HoldUnder(const std::string& target, bool head);
    void ZoomAllTheWay();
    double FieldOfView();
    void Fire();
    void LeaveLevel();
    void OpenPause();

    void Wait(double seconds);
    nlohmann::json Send(const nlohmann::json& command) { return link_.send(command); }
    void CloseAdvert();
    void Click(const std::string& path);
    bool IsShowing(const std::string& path);
    std::string Label(const std::string& path);
    std::string Scene();
    double Now();
    // Lets time pass until `scene` runs, at most `seconds`.
    void WaitForScene(const std::string& scene, double seconds);

    BotLink link_;
    double waited_ = 0.0;  // seconds the bot let pass, its own clock for the caps
};

}  // namespace app
