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

bool IsUnder(const std::string& path, const std::string& root) {
    return path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/';
}

}  // namespace

BotTargets::BotTargets(BotLink& link, std::string levelRoot)
    : link_(link), aim_(link), level_root_(std::move(levelRoot)) {}

std::optional<BotTarget> BotTargets::Next() {
    std::optional<BotTarget> best;
    double nearest = std::numeric_limits<double>::infinity();
    for (const Person& person : LivingEnemies()) {
        std::optional<BotTarget> target = TargetOf(person);
        const double distance = target ? DistanceFromCrosshair(target->aimPath) : nearest;
        if (distance < nearest) {
            nearest = distance;
            best = std::move(target);
        }
    }
    return best;
}

// A person in a moving vehicle is stopped by a tyre; in a stopped one he is left alone until he gets out
// (he is alerted then), for a wreck may still hand him over to a gang.
std::optional<BotTarget> BotTargets::TargetOf(const Person& person) {
    const BotTarget body{AimPoint(person), {}};
    if (!person.onVehicle) {
        return body;
    }
    if (const std::optional<std::string> tyre = TyreOf(person.path)) {
        const std::string vehicle = tyre->substr(0, tyre->rfind('/'));
        if (IsMoving(vehicle)) {
            return BotTarget{*tyre, vehicle};
        }
    }
    return person.alerted ? std::optional<BotTarget>(body) : std::nullopt;
}

// The scripted people of the enemy kind, and the armed ones (they fight back; a scripted kind, where they
// have one, says who they are).
std::vector<BotTargets::Person> BotTargets::LivingEnemies() {
    std::vector<Person> enemies;
    const std::vector<std::string> scripted = Under("CharacterBehaviour");
    for (const std::string& path : scripted) {
        const json fields = Fields(path, "CharacterBehaviour");
        if (fields.value("type", -1) == kEnemyKind && !fields.value("isDead", false) && IsShowing(path)) {
            enemies.push_back({path, fields.value("HeadshotKill", false), fields.value("isOnVehicle", false),
                               fields.value("isAlerted", false)});
        }
    }
    for (const std::string& path : Under("CharacterDamage")) {
        if (std::find(scripted.begin(), scripted.end(), path) == scripted.end() &&
            Fields(path, "CharacterDamage").value("hitPoints", 0.0) > 0.0 && IsShowing(path)) {
            enemies.push_back({path});
        }
    }
    return enemies;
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
    const ScreenOffset before = aim_.OffCentre(vehicle);
    link_.wait(kMotionLook);
    const ScreenOffset after = aim_.OffCentre(vehicle);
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
