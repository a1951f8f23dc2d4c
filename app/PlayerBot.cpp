#include "app/PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "app/BotTargets.h"

namespace app {
namespace {

using nlohmann::json;

constexpr const char* kMainMenu = "Canvas/Screens/MainMenu";
constexpr const char* kLevelSelection = "Canvas/Screens/LevelSelection";
constexpr const char* kObjective = "Canvas/Objective";
constexpr const char* kPause = "Canvas/Pause";
constexpr const char* kComplete = "Canvas/Dialogs/LevelComplete";
constexpr const char* kFail = "Canvas/Dialogs/LevelFail";
constexpr const char* kFireButton = "Canvas/Hud/Fire";
constexpr const char* kPauseButton = "Canvas/Hud/Pause";
constexpr const char* kZoomSlider = "Canvas/Hud/ZoomSlider";
constexpr const char* kAdvert = "AdOverlay/Panel";
constexpr const char* kAdvertClose = "AdOverlay/Panel/Close";
constexpr const char* kStore = "Canvas/Screens/Store";
constexpr int kRifles = 4;
constexpr int kLevelsPerChapter = 5;

constexpr double kFirstStartWait = 120.0;  // the splash and the loading scene of a fresh start
constexpr double kLoadingWait = 30.0;      // the loading scene between the menu and a level
constexpr double kPoll = 0.5;              // game seconds between looks while waiting
constexpr double kAdvertWait = 30.0;       // for an advert's close button
constexpr double kAfterShot = 1.0;         // a bullet's flight and the target's fall
constexpr double kAimTolerance = 2.0;      // pixels from the crosshair that count as on target
constexpr double kRoughTolerance = 30.0;   // pixels: near enough to lead a moving target from
constexpr double kPaceMeasure = 0.2;       // seconds over which a target's pace on screen is taken
constexpr double kLeadTime = 1.5;          // seconds the crosshair waits ahead of a moving target
constexpr double kTyreLeadTime = 0.8;  // the same for a car's tyre: a nearing car's way bends in the picture
constexpr double kCrossing = 20.0;     // pixels beside the crosshair a target may pass and be hit
constexpr double kHeadCrossing = 4.0;  // the same for a head
constexpr double kTracked = 6.0;       // pixels off a followed runner's body that still hit him
constexpr double kStillPace = 5.0;     // pixels a second: slower than this a target is aimed at directly
constexpr int kLeadAttempts = 4;       // times the lead is taken afresh when the target passes wide
constexpr int kCloseAimDrags = 10;     // drags of the close aim, from near a target standing still
constexpr double kFrame = 1.0 / 60.0;
constexpr double kShotLatency = kFrame;  // seconds from the press to the shot: the next frame
constexpr const char* kLookArea = "Canvas/Hud/LookArea";
constexpr int kDragFrames = 6;
constexpr double kSettleSeconds = 0.3;  // the look eases toward its new angle
constexpr int kLeadFrames = 240;        // frames the crosshair waits for a led target at most
constexpr double kSliderPull = 300.0;   // pixels up from the slider's centre: past the top of its track
constexpr int kSliderFrames = 8;
constexpr double kZoomSettlesAtMost = 3.0;  // seconds the lens may take to its new strength
constexpr double kZoomLook = 0.1;           // seconds between looks at the lens while it turns
constexpr double kSettledView = 0.01;       // degrees of view a settled lens still moves between looks
constexpr double kTriggerHold = 0.1;
constexpr int kErrorsInARow = 3;  // refused commands in a row before the bot gives a level up

std::string LevelRoot(int level) {
    char root[32];
    std::snprintf(root, sizeof root, "Levels/Level%02d", level);
    return root;
}

}  // namespace

LevelOutcome PlayerBot::Play(int level) {
    LevelOutcome outcome;
    outcome.level = level;
    try {
        ReachMenu();
        EnterLevel(level);
        PlayToTheEnd(LevelRoot(level), outcome);
    } catch (const std::exception& error) {
        outcome.won = false;
        outcome.reason = error.what();
    }
    try {
        LeaveLevel();
    } catch (const std::exception& error) {
        outcome.reason +=
            (outcome.reason.empty() ? "" : "; ") + std::string("no way back to the menu: ") + error.what();
    }
    return outcome;
}

std::string PlayerBot::Line(const LevelOutcome& outcome) {
    char line[96];
    std::snprintf(line, sizeof line, "level %2d  %-4s  %6.1f s  shots %2d", outcome.level,
                  outcome.won ? "won" : "lost", outcome.seconds, outcome.shots);
    return std::string(line) + (outcome.won ? "" : "  " + outcome.reason);
}

void PlayerBot::ReachMenu() {
    if (Scene() != "MainMenu") {
        WaitForScene("MainMenu", kFirstStartWait);
    }
    DismissMenuDialogs();
}

// The dialogs the menu may greet a player with: the consent on a first start, the rating prompt, the bonus.
void PlayerBot::DismissMenuDialogs() {
    const std::pair<const char*, const char*> dialogs[] = {
        {"Canvas/Dialogs/Consent/Dialog", "Canvas/Dialogs/Consent/Dialog/Window/Accept"},
        {"Canvas/Dialogs/RateUs", "Canvas/Dialogs/RateUs/Window/Later"},
        {"Canvas/Dialogs/DailyBonus/Panel", "Canvas/Dialogs/DailyBonus/Panel/Window/Close"},
    };
    for (const auto& [dialog, button] : dialogs) {
        if (IsShowing(dialog)) {
            Click(button);
        }
    }
}

void PlayerBot::EnterLevel(int level) {
    const std::string selection = kLevelSelection;
    if (!IsShowing(selection)) {
        Click(std::string(kMainMenu) + "/Play");
    }
    const int chapter = (level - 1) / kLevelsPerChapter + 1;
    Click(selection + "/ChapterStrip/Chapters/Chapter" + std::to_string(chapter));
    if (IsShowing(selection + "/ChapterLocked")) {
        Click(selection + "/ChapterLocked/Box/Ok");
        throw BotError("chapter " + std::to_string(chapter) + " is locked: win the levels before it first");
    }
    Click(selection + "/Levels/Grid" + std::to_string(chapter) + "/Level" + std::to_string(level));
    if (IsShowing(selection + "/LevelLocked")) {
        Click(selection + "/LevelLocked/Box/Ok");
        throw BotError("level " + std::to_string(level) + " is locked: win the levels before it first");
    }
    Click(selection + "/Play");
    if (IsShowing(selection + "/RecommendedGun") && !PlayWithTheRecommendedRifle()) {
        Click(selection + "/RecommendedGun/Box/PlayAnyway");
    }
    WaitForScene("GamePlayScene", kLoadingWait);
    if (!IsShowing(kObjective)) {
        throw BotError("the level started without its objective screen");
    }
    Click(std::string(kObjective) + "/Window/Start");
}

// The level selection shows the rifle a level recommends; a player whose coins cover it buys it in the store,
// equips it and starts the level from there. False, back at the recommendation, when the coins fall short.
bool PlayerBot::PlayWithTheRecommendedRifle() {
    const std::string selection = kLevelSelection;
    int rifle = 0;
    for (int number = 1; number <= kRifles; ++number) {
        if (IsShowing(selection + "/Info/Recommended/Rifle" + std::to_string(number))) {
            rifle = number;
        }
    }
    if (rifle == 0) {
        return false;
    }
    Click(selection + "/RecommendedGun/Box/ToStore");
    const std::string store = kStore;
    Click(store + "/Thumbnails/Thumb" + std::to_string(rifle - 1));
    if (IsShowing(store + "/Buy")) {
        Click(store + "/Buy");
        if (IsShowing(store + "/BuyDialog/Box/Yes")) {
            Click(store + "/BuyDialog/Box/Yes");
        }
        if (IsShowing(store + "/NotEnoughCoins")) {
            Click(store + "/NotEnoughCoins/Box/Ok");
            Click("Canvas/Header/Specific/Store/Back");
            Click(selection + "/Play");
            return false;
        }
        if (IsShowing(store + "/Purchased")) {
            Click(store + "/Purchased/Box/Ok");
        }
    }
    if (IsShowing(store + "/Equip")) {
        Click(store + "/Equip");
    }
    Click(store + "/Play");
    return true;
}

void PlayerBot::PlayToTheEnd(const std::string& levelRoot, LevelOutcome& outcome) {
    const double start = Now();
    const double waitedBefore = waited_;
    BotTargets targets(link_, levelRoot);
    int errors = 0;
    bool sawAnEnemy = false;
    while (!IsOver(outcome)) {
        outcome.seconds = Now() - start;
        // The bot's own waiting counts too, should game time ever stand still.
        if (std::max(outcome.seconds, waited_ - waitedBefore) > kLevelTimeCap) {
            outcome.reason = "still playing after " + std::to_string(int(kLevelTimeCap)) +
                             " s of game time: " +
                             (!IsShowing(kFireButton) ? "the HUD stayed hidden, nothing to shoot with"
                              : sawAnEnemy            ? "the enemies left could not be hit"
                                                      : "no enemy ever showed");
            return;
        }
        try {
            CloseAdvert();
            // The fire button hides while a bullet flies in slow motion: nothing to do but watch.
            const std::optional<BotTarget> target =
                IsShowing(kFireButton) ? targets.Next() : std::optional<BotTarget>();
            sawAnEnemy |= target.has_value();
            if (target && Shoot(*target, targets)) {
                targets.Shot(*target);
                ++outcome.shots;
                Wait(kAfterShot);
            } else {
                Wait(kPoll);
            }
            errors = 0;
        } catch (const BotError&) {
            // The level may have ended under the bot's hands (a dialog covers the look area): look again.
            if (++errors >= kErrorsInARow) {
                throw;
            }
        }
    }
    outcome.seconds = Now() - start;
}

bool PlayerBot::IsOver(LevelOutcome& outcome) {
    if (IsShowing(kComplete)) {
        outcome.won = true;
        return true;
    }
    if (IsShowing(kFail)) {
        outcome.reason = Label(std::string(kFail) + "/Window/Hint");
        return true;
    }
    return false;
}

// The target's pace is taken first, so that the aim follows a runner instead of trailing him.
bool PlayerBot::Shoot(const BotTarget& target, BotTargets& targets) {
    ZoomAllTheWay();
    const std::string& path = target.aimPath;
    const double tyreLow = target.vehicle.empty() ? 0.0 : targets.BelowTyreCentre(target);
    const bool head = target.small && target.vehicle.empty();
    const PicturePoint low{0.0, -tyreLow - HoldUnder(path, head)};
    const bool sureShotsOnly = targets.MissLoses();
    for (int attempt = 0; attempt < kLeadAttempts; ++attempt) {
        PicturePoint pace = PaceOf(path);
        if (!AimAt(path, kRoughTolerance, low, pace)) {
            return false;
        }
        pace = PaceOf(path);
        // One standing still is aimed at closely; should he set off meanwhile, his pace is taken afresh.
        if (std::hypot(pace[0], pace[1]) < kStillPace) {
            if (AimAt(path, kAimTolerance, low, {}, kCloseAimDrags)) {
                Fire();
                return true;
            }
            continue;
        }
        if (sureShotsOnly) {
            continue;  // a runner is no sure shot: wait for him to stand
        }
        // A body is followed first; only when the crosshair cannot keep up does it wait on his way for him,
        // which a bend in his route spoils. A head or a tyre is too small to follow: it is waited for.
        if (!target.small) {
            if (AimAt(path, kTracked, low, pace, kCloseAimDrags)) {
                Fire();
                return true;
            }
            pace = PaceOf(path);
        }
        const bool tyre = !target.vehicle.empty();
        const double leadTime = tyre ? kTyreLeadTime : kLeadTime;
        const PicturePoint ahead{low[0] + pace[0] * leadTime, low[1] + pace[1] * leadTime};
        const double crossing = target.small ? kHeadCrossing : kCrossing;
        if (!AimAt(path, std::min(kRoughTolerance, crossing), ahead, pace)) {
            return false;
        }
        if (FireAsItCrosses(path, low, pace, crossing, tyre ? 0.0 : kShotLatency)) {
            return true;
        }
    }
    return false;
}

bool PlayerBot::AimAt(const std::string& path, double tolerance, PicturePoint lead, PicturePoint pace,
                      int drags) {
    const LookAim aim{.ask = link_.send,
                      .drag =
                          [this](PicturePoint from, PicturePoint to) {
                              Send({{"cmd", "drag"},
                                    {"path", kLookArea},
                                    {"from", from},
                                    {"to", to},
                                    {"frames", kDragFrames}});
                          },
                      .settle = [this] { Wait(kSettleSeconds); },
                      .tolerance = tolerance,
                      .lead = lead,
                      .pace = pace,
                      .secondsPerDrag = kDragFrames * kFrame + kSettleSeconds,
                      .plausibleRatesOnly = true,
                      .attempts = drags};
    return aim.At(path);
}

// Where the target moves in the picture while the view holds still, in pixels a second.
PicturePoint PlayerBot::PaceOf(const std::string& path) {
    const PicturePoint before = OffCentre(path);
    Wait(kPaceMeasure);
    const PicturePoint after = OffCentre(path);
    return {(after[0] - before[0]) / kPaceMeasure, (after[1] - before[1]) / kPaceMeasure};
}

// The crosshair holds still ahead of the target: the shot goes once the target is a shot's flight away along
// its way, if it passes near enough; otherwise nothing is fired.
bool PlayerBot::FireAsItCrosses(const std::string& path, PicturePoint low, PicturePoint pace, double crossing,
                                double latency) {
    const double speed = std::hypot(pace[0], pace[1]);
    const PicturePoint way{pace[0] / speed, pace[1] / speed};
    for (int frame = 0; frame < kLeadFrames; ++frame) {
        const PicturePoint seen = OffCentre(path);
        const double x = seen[0] + low[0];
        const double y = seen[1] + low[1];
        const double still = -(x * way[0] + y * way[1]);  // how far it still has to go to the crosshair
        if (still <= speed * latency) {
            // Passed already (the aim came late), or wide of the crosshair: the lead is taken afresh.
            if (std::abs(x * way[1] - y * way[0]) > crossing || still < -crossing) {
                return false;
            }
            Fire();
            return true;
        }
        Wait(kFrame);
    }
    return false;
}

void PlayerBot::ZoomAllTheWay() {
    const json centre = Send({{"cmd", "point"}, {"path", kZoomSlider}})["point"];
    const double x = centre[0].get<double>();
    const double y = centre[1].get<double>();
    Send({{"cmd", "drag"},
          {"path", kZoomSlider},
          {"from", {x, y}},
          {"to", {x, y + kSliderPull}},
          {"frames", kSliderFrames}});
    // A target's pace taken while the lens still turns would be the lens's, not his: wait for the picture to
    // stand still.
    double view = FieldOfView();
    for (double waited = 0.0; waited < kZoomSettlesAtMost; waited += kZoomLook) {
        Wait(kZoomLook);
        const double now = FieldOfView();
        if (std::abs(now - view) < kSettledView) {
            return;
        }
        view = now;
    }
}

double PlayerBot::FieldOfView() {
    return Send({{"cmd", "camera"}})["fieldOfView"].get<double>();
}

// The kick tips the view up as the shot leaves, by a tenth of its swing (1.5 to 2 times the rifle's kickUp in
// degrees, scoped), so a shot lands above the crosshair by that angle at any range: a player learns to hold
// under by it with each rifle. At a head the hold is half the rifle's scoped spread less: a shot wide above a
// head only misses, one below it hits the body, which fails a level that asks for the head.
double PlayerBot::HoldUnder(const std::string& target, bool head) {
    constexpr double kLiftPerKickUp = 0.1 * 1.75;
    constexpr double kScopedSpread = 1.0 / 3.0;  // of the rifle's spread, the widest a scoped shot strays
    constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
    const json rifles = Send({{"cmd", "find"}, {"component", "WeaponBehavior"}});
    for (const json& rifle : rifles["paths"]) {
        if (!IsShowing(rifle.get<std::string>())) {
            continue;
        }
        const auto field = [&](const char* name) {
            return Send({{"cmd", "get"},
                         {"path", rifle},
                         {"component", "WeaponBehavior"},
                         {"field", name}})["value"]
                .get<double>();
        };
        const double lift = std::tan(kLiftPerKickUp * field("kickUp") * kRadiansPerDegree);
        const double spread = kScopedSpread * field("shotSpread");
        const double pixelsPerRadian = Send({{"cmd", "project"}, {"path", target}})["height"].get<double>() /
                                       2.0 / std::tan(FieldOfView() / 2.0 * kRadiansPerDegree);
        return pixelsPerRadian * (head ? lift - spread / 2.0 : lift);
    }
    return 0.0;
}

void PlayerBot::Fire() {
    Send({{"cmd", "press"}, {"path", kFireButton}});
    Wait(kTriggerHold);
    Send({{"cmd", "release"}, {"path", kFireButton}});
}

// Home from the level's end dialog, or from the pause screen when the level was given up while playing.
void PlayerBot::LeaveLevel() {
    if (Scene() != "GamePlayScene") {
        return;
    }
    if (IsShowing(kComplete)) {
        Click(std::string(kComplete) + "/Window/Home");
    } else if (IsShowing(kFail)) {
        Click(std::string(kFail) + "/Window/Home");
    } else {
        OpenPause();
        Click(std::string(kPause) + "/Window/Home");
    }
    WaitForScene("MainMenu", kLoadingWait);
}

// The pause button, or the back key where the HUD is hidden (while a bullet flies in slow motion).
void PlayerBot::OpenPause() {
    if (IsShowing(kPause)) {
        return;
    }
    if (IsShowing(kPauseButton)) {
        Click(kPauseButton);
        return;
    }
    for (const char* state : {"down", "up"}) {
        Send({{"cmd", "key"}, {"name", "Back Key"}, {"state", state}});
    }
    if (!IsShowing(kPause)) {
        throw BotError("neither the pause button nor the back key opens the pause screen");
    }
}

void PlayerBot::Wait(double seconds) {
    link_.wait(seconds);
    waited_ += seconds;
}

// A full-screen advert covers the game until its close button comes; a player waits for it and closes it.
void PlayerBot::CloseAdvert() {
    if (!IsShowing(kAdvert)) {
        return;
    }
    const double until = waited_ + kAdvertWait;
    while (!IsShowing(kAdvertClose)) {
        if (waited_ > until) {
            throw BotError("the advert showed no close button within " + std::to_string(int(kAdvertWait)) +
                           " s");
        }
        Wait(kPoll);
    }
    Send({{"cmd", "click"}, {"path", kAdvertClose}});
}

void PlayerBot::Click(const std::string& path) {
    CloseAdvert();
    Send({{"cmd", "click"}, {"path", path}});
}

bool PlayerBot::IsShowing(const std::string& path) {
    try {
        return Send({{"cmd", "get"}, {"path", path}}).value("activeInHierarchy", false);
    } catch (const BotError&) {
        return false;  // not in this scene
    }
}

std::string PlayerBot::Label(const std::string& path) {
    return Send({{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})["value"];
}

std::string PlayerBot::Scene() {
    return Send({{"cmd", "scene"}})["scene"];
}

double PlayerBot::Now() {
    return Send({{"cmd", "step"}, {"frames", 0}})["time"].get<double>();
}

void PlayerBot::WaitForScene(const std::string& scene, double seconds) {
    const double until = waited_ + seconds;
    while (Scene() != scene) {
        if (waited_ > until) {
            throw BotError("no " + scene + " within " + std::to_string(int(seconds)) + " s, still in " +
                           Scene());
        }
        Wait(kPoll);
    }
}

}  // namespace app
