// The player's rig with the content's rifles on the real physics, a sound manager that shows which hit
// sound played, and a record of the rifle's class-wide events.
#pragma once

#include <string>
#include <vector>

#include "input/InputControl.h"
#include "input/InputRegistration.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/Ironsights.h"
#include "targets/VehicleRegistration.h"
#include "tests/targets/CharacterFixture.h"
#include "weapon/Bullet.h"
#include "weapon/WeaponBehavior.h"
#include "weapon/WeaponRegistration.h"

namespace platform {

class RifleFixture : public CharacterFixture {
protected:
    // The rig: "Player" with the main camera 1.68 above it looking along +z and the rifles under
    // "Player/Camera/Weapons"; `targets` are further objects of the scene file.
    // `holder` overrides the weapon holder's components.
    static std::string Range(const std::string& targets, const std::string& holder = "{}") {
        return R"([
  {"name": "Player", "tag": "Player",
   "components": {"InputControl": {}, "FPSWalker": {}, "Ironsights": {}, "FPSPlayer": {}},
   "children": [{"name": "Camera", "tag": "MainCamera", "position": [0, 1.68, 0],
     "components": {"Camera": {}, "CameraControl": {"playerObj": "Player", "weaponObj": "Player/Camera/Weapons"}},
     "children": [{"name": "Weapons", "template": "PlayerRifles", "components": )" +
               holder + "}]}]}" + (targets.empty() ? "" : ",\n" + targets) + "\n]";
    }

    RifleFixture() {
        Audio::RegisterTypes();
        RegisterInputComponents();
        RegisterVehicleAndSetPieceComponents();
        RegisterWeaponComponents();
        connections_.emplace_back(WeaponBehavior::onFireOneShot.Add([this] {
            events.push_back("shot");
            shotTimes.push_back(rifle->lastFireTime);
        }));
        connections_.emplace_back(WeaponBehavior::onBulletsUpdate.Add([this](int total, int left) {
            events.push_back("bullets " + std::to_string(total) + " " + std::to_string(left));
        }));
        connections_.emplace_back(WeaponBehavior::onReloadingWeapon.Add(
            [this](bool start) { events.push_back(start ? "reload start" : "reload end"); }));
        connections_.emplace_back(
            WeaponBehavior::OnFirstShotMissed.Add([this] { events.push_back("missed"); }));
    }
    ~RifleFixture() override { Time::SetScale(1.0f); }

    // Loads the range and lets the level settle past the time in which no reload may start.
    void Open(const std::string& targets = "") {
        LoadScene(Range(targets));
        for (const LogLine& line : Log::Lines()) {
            if (line.level != LogLevel::Info) {
                ADD_FAILURE() << line.text;
            }
        }
        rifle = Find("Player/Camera/Weapons/Rifle1").GetComponent<WeaponBehavior>();
        input = Find("Player").GetComponent<InputControl>();
        // Every shot goes where it is aimed: no spread, and no kick of the view before the ray leaves.
        rifle->shotSpread = 0.0f;
        rifle->useWeaponKick = false;
        sounds = &AddSoundManager();
        Seconds(2.5f);
        events.clear();
        shotTimes.clear();
    }
    // Holds fire for one frame, then lets it go for one.
    void Shoot() {
        input->fireHoldUI = true;
        Frames(1);
        input->fireHoldUI = false;
        Frames(1);
    }
    // Turns the view to look at `point`.
    void Aim(const Vec3& point) {
        Transform& camera = Find("Player/Camera").GetTransform();
        camera.LookAt(point);
    }
    // Steps frames until `seconds` of game time have passed, whatever the time scale does meanwhile.
    void GameSeconds(float seconds) {
        const float end = Time::Now() + seconds;
        while (Time::Now() < end - 1e-4f) {
            Frames(1);
        }
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    WeaponBehavior* rifle = nullptr;
    InputControl* input = nullptr;
    SoundManager* sounds = nullptr;
    std::vector<std::string> events;
    std::vector<double> shotTimes;  // the scheduled time of each shot's sound on the audio clock

private:
    std::vector<ScopedConnection> connections_;
};

}  // namespace platform
