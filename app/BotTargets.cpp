#include "app/BotTargets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace app {
namespace {

using nlohmann::json;

constexpr int kEnemyKind = 2;         // the prisoners' and gangsters' kind; 0 and 1 are civilians, 3 police
constexpr double kMotionLook = 0.2;   // seconds a vehicle is watched to tell whether it moves
constexpr double kLeastMotion = 4.0;  // pixels in that time: more than the scope's sway
// Metres under a wheel's centre: the lower half of a car's wheel shows beneath its body from every side, even
// from behind and above, where the body's overhang hides the rest.
constexpr double kTyreAimDrop = 0.2;
constexpr double kCrashShowsWithin = 6.0;  // seconds from a tyre hit to the gang or the driver coming out

bool IsUnder(const std::string& path, const std::string& root) {
    return path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/';
}

}  // namespace

BotTargets::BotTargets(BotLink& link, std::string levelRoot)
    : link_(link), aim_{.ask = link.send}, level_root_(std::move(levelRoot)) {}

std::optional<BotTarget> BotTargets::Next() {
    std::optional<BotTarget> best;
    std::pair<bool, double> first{true, std::numeric_limits<double>::infinity()};
    for (const Person& person : LivingEnemies()) {
        std::optional<BotTarget> target = TargetOf(person);
        if (!target || !InSight(*target)) {
            continue;
        }
        const std::pair<bool, double> rank{!person.shootsBack, DistanceFromCrosshair(target->aimPath)};
        if (rank < first) {
            first = rank;
            best = std::move(target);
        }
    }
    return best;
}

// Nothing else stands between the eye and the aim point: a shot would not end in a wall or a car's body.
bool BotTargets::InSight(const BotTarget& target) {
    const json seen = link_.send({{"cmd", "project"}, {"path", target.aimPath}})["firstInSight"];
    return !seen.is_string() || seen.get<std::string>() == target.owner ||
           IsUnder(seen.get<std::string>(), target.owner);
}

// A person in a vehicle is stopped by a tyre. Once a tyre was shot the wreck is given time to show what comes
// of it (a gang, or the driver getting out, alerted), unless the vehicle plainly drives on: the shot missed.
std::optional<BotTarget> BotTargets::TargetOf(const Person& person) {
    const BotTarget body{AimPoint(person), {}, person.path, person.headShotOnly};
    if (!person.onVehicle || person.alerted) {
        return body;
    }
    const std::optional<std::string> tyre = TyreOf(person.path);
    if (!tyre) {
        return std::nullopt;
    }
    const std::string vehicle = tyre->substr(0, tyre->rfind('/'));
    const auto shot = tyre_shot_at_.find(vehicle);
    if (shot == tyre_shot_at_.end() || Now() - shot->second > kCrashShowsWithin || IsMoving(vehicle)) {
        return BotTarget{*tyre, vehicle, vehicle, true};
    }
    return std::nullopt;
}

double BotTargets::BelowTyreCentre(const BotTarget& target) {
    const auto height = [&](double drop) {
        return link_
            .send({{"cmd", "project"}, {"path", target.aimPath}, {"offset", {0.0, -drop, 0.0}}})["point"][1]
            .get<double>();
    };
    return height(0.0) - height(kTyreAimDrop);
}

bool BotTargets::MissLoses() {
    return Fields(level_root_, "LevelScript").value("isHostageLevel", false);
}

void BotTargets::Shot(const BotTarget& target) {
    if (!target.vehicle.empty()) {
        tyre_shot_at_[target.vehicle] = Now();
    }
}

double BotTargets::Now() {
    return link_.send({{"cmd", "step"}, {"frames", 0}})["time"].get<double>();
}

// The scripted people of the enemy kind, and the armed ones (they fight back; a scripted kind, where they
// have one, says who they are).
std::vector<BotTargets::Person> BotTargets::LivingEnemies() {
    std::vector<Person> enemies;
    const std::set<std::string> standing = Standing();
    const std::set<std::string> spared = ExchangePartners();
    const std::vector<std::string> scripted = Under("CharacterBehaviour");
    const std::vector<std::string> snipers = Under("StartFiring");
    for (const std::string& path : scripted) {
        if (spared.contains(path)) {
            continue;
        }
        const json fields = Fields(path, "CharacterBehaviour");
        const bool fell =
            fields.value("isDead", false) || (ever_standing_.contains(path) && !standing.contains(path));
        if (fields.value("type", -1) == kEnemyKind && !fell && IsShowing(path)) {
            enemies.push_back({path, fields.value("HeadshotKill", false), fields.value("isOnVehicle", false),
                               fields.value("isAlerted", false),
                               std::find(snipers.begin(), snipers.end(), path) != snipers.end()});
        }
    }
    for (const std::string& path : Under("CharacterDamage")) {
        if (std::find(scripted.begin(), scripted.end(), path) == scripted.end() &&
            Fields(path, "CharacterDamage").value("hitPoints", 0.0) > 0.0 && IsShowing(path)) {
            enemies.push_back({.path = path, .shootsBack = true});
        }
    }
    return enemies;
}

// At a briefcase exchange the objective names one man, and his looks mark him (the blue cap); his partner
// is the wrong guy to kill.
std::set<std::string> BotTargets::ExchangePartners() {
    std::set<std::string> partners;
    for (const std::string& path : Under("BreifcaseExchange")) {
        if (!Fields(path, "BreifcaseExchange").value("targetGuy", false)) {
            partners.insert(path);
        }
    }
    return partners;
}

// The level's roll of the people still standing: one killed leaves it at once, before his fall is over.
std::set<std::string> BotTargets::Standing() {
    std::set<std::string> standing;
    const json fields = Fields(level_root_, "LevelScript");
    for (const json& path : fields["_characters"]) {
        if (path.is_string()) {
            standing.insert(path.get<std::string>());
        }
    }
    ever_standing_.insert(standing.begin(), standing.end());
    return standing;
}

json BotTargets::Fields(const std::string& path, const std::string& component) {
    return link_.send({{"cmd", "get"}, {"path", path}, {"component", component}})["fields"];
}

// The tyre of the vehicle the person rides in that shows lowest in the picture: from a vantage above the
// street that is the nearest, the one no body panel hides.
std::optional<std::string> BotTargets::TyreOf(const std::string& person) {
    std::optional<std::string> lowest;
    double lowestHeight = std::numeric_limits<double>::infinity();
    for (const std::string& tyre : Under("BurstTire")) {
        if (!IsUnder(person, tyre.substr(0, tyre.rfind('/'))) || !IsShowing(tyre)) {
            continue;
        }
        const double height = aim_.OffCentre(tyre)[1];
        if (height < lowestHeight) {
            lowestHeight = height;
            lowest = tyre;
        }
    }
    return lowest;
}

std::string BotTargets::AimPoint(const Person& person) {
    const std::string torso = person.path + "/Model/Torso";
    const std::string part = person.headShotOnly ? torso + "/Head" : torso;
    return Exists(part) ? part : person.path;
}

// As a player tells it: the vehicle goes on moving in the picture while the view holds still.
bool BotTargets::IsMoving(const std::string& vehicle) {
    const PicturePoint before = aim_.OffCentre(vehicle);
    link_.wait(kMotionLook);
    const PicturePoint after = aim_.OffCentre(vehicle);
    return std::hypot(after[0] - before[0], after[1] - before[1]) > kLeastMotion;
}

bool BotTargets::IsShowing(const std::string& path) {
    return link_.send({{"cmd", "get"}, {"path", path}}).value("activeInHierarchy", false);
}

bool BotTargets::Exists(const std::string& path) {
    try {
        link_.send({{"cmd", "get"}, {"path", path}});
        return true;
    } catch (const BotError&) {
        return false;
    }
}

std::vector<std::string> BotTargets::Under(const std::string& component) {
    std::vector<std::string> paths;
    const json found = link_.send({{"cmd", "find"}, {"component", component}});
    for (const json& path : found["paths"]) {
        if (IsUnder(path.get<std::string>(), level_root_)) {
            paths.push_back(path.get<std::string>());
        }
    }
    return paths;
}

// Behind the camera counts as farthest: the turn to it is the longest.
double BotTargets::DistanceFromCrosshair(const std::string& path) {
    const json seen = link_.send({{"cmd", "project"}, {"path", path}});
    if (!seen.value("inFront", false)) {
        return std::numeric_limits<double>::max();
    }
    return std::hypot(seen["point"][0].get<double>() - seen["width"].get<double>() / 2.0,
                      seen["point"][1].get<double>() - seen["height"].get<double>() / 2.0);
}

}  // namespace app
