// What the player bot shoots next on a level, from what a player sees: who stands where and of what kind.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/BotLink.h"
#include "app/LookAim.h"

namespace app {

// One thing to shoot: a person's body or head, or a getaway vehicle's tyre.
struct BotTarget {
    std::string aimPath;  // the object whose position the crosshair goes to
    std::string vehicle;  // the vehicle whose tyre this is; empty for a person
    std::string owner;    // the person or the vehicle the aim point belongs to
    bool small = false;   // a head or a tyre: a shot beside it by a body's width misses it
};

// The plan every level shares: only enemies, scripted or armed (never civilians, police, a hostage or the
// partner at a briefcase exchange), the head of one that only a head shot kills, the tyre of a getaway
// vehicle before its driver; those who shoot at the player (armed men, an enemy sniper) before the others,
// and of those alike the one nearest the crosshair first; never one that something else hides from the eye.
// The kinds are those the people's looks show (their CharacterBehaviour's `type`).
class BotTargets {
public:
    BotTargets(BotLink& link, std::string levelRoot);

    // The next target, or none while no enemy is in sight.
    std::optional<BotTarget> Next();
    // Pixels under a tyre's centre where a shot hits the tyre and not the body, in the picture as it is.
    double BelowTyreCentre(const BotTarget& target);
    // A missed shot loses this level (a hostage level), so only a sure one may go.
    bool MissLoses();
    // A shot at `target` went off.
    void Shot(const BotTarget& target);

private:
    struct Person {
        std::string path;
        bool headShotOnly = false;
        bool onVehicle = false;
        bool alerted = false;
        bool shootsBack = false;  // armed, or an enemy sniper
    };

    std::vector<Person> LivingEnemies();
    std::set<std::string> Standing();
    std::set<std::string> ExchangePartners();
    nlohmann::json Fields(const std::string& path, const std::string& component);
    std::optional<BotTarget> TargetOf(const Person& person);
    bool IsMoving(const std::string& vehicle);
    std::optional<std::string> TyreOf(const std::string& person);
    std::string AimPoint(const Person& person);
    bool InSight(const BotTarget& target);
    bool IsShowing(const std::string& path);
    bool Exists(const std::string& path);
    std::vector<std::string> Under(const std::string& component);
    double DistanceFromCrosshair(const std::string& path);
    double Now();

    BotLink& link_;
    LookAim aim_;  // for where things show only: this plan never drags
    std::string level_root_;
    std::map<std::string, double> tyre_shot_at_;  // game time of the last tyre shot, by vehicle
    std::set<std::string> ever_standing_;         // everyone the level's roll has named
};

}  // namespace app
