/*
 * Turns its object toward an aim point under the player's camera, changes point whenever it gets
 * there, and raises the death event once it is on its point and the first two points coincide.
 * ResetTarget does the set-up and sets the rotation flag; until then the frame hook returns at
 * once. From there two things run side by side: tweens slide the points together, and each frame
 * turns the laser, measures how far off it is and picks the next point.
 */
#include "weapon/LaserScopeCSharp.h"

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/tween/Tween.h"

platform::Event<LaserScopeCSharp::CharacterDied> LaserScopeCSharp::OnCharacterDied;

void LaserScopeCSharp::OnCreate() {
    lineRenderer = GetSceneObject().GetComponent<platform::LineRenderer>();
    if (lineRenderer) {
        lineRenderer->SetEnabled(false);
    } else {
        platform::Log::Warning("LaserScopeCSharp on '" + GetSceneObject().GetPath() +
                               "': no LineRenderer on its object; the laser aims unseen");
    }
}

void LaserScopeCSharp::ResetTarget() {
    if (isStarted) {
        return;
    }
    // Set before the checks, so a laser with missing references reports the error once and later
    // calls do not try again.
    isStarted = true;
    if (!mainCamTransform || !positionOfLaserHitting || !HasAimPoints()) {
        platform::Log::Error(
            "LaserScopeCSharp on '" + GetSceneObject().GetPath() +
            "': needs mainCamTransform, positionOfLaserHitting and PlayerHitSpawnPoints with "
            "two aim points; the laser stays off");
        return;
    }
    GetTransform().SetParent(nullptr, true);
    if (lineRenderer) {
        lineRenderer->SetEnabled(true);
    }
    PlaceAimPoints();
    const int count = static_cast<int>(PlayerHitSpawnPoints->GetChildCount());
    targetSpawnPoint =
        PlayerHitSpawnPoints->GetChild(static_cast<std::size_t>(platform::Random::Range(0, count)));
    // Aims in one step instead of gradually, so tracking begins already on its first point.
    GetTransform().LookAt(targetSpawnPoint->GetPosition());
    rotation = true;
    ConvergeAimPoints();
}

void LaserScopeCSharp::PlaceAimPoints() {
    // The parent comes first because the rotation and position set below are relative to it.
    PlayerHitSpawnPoints->SetParent(mainCamTransform.Get(), false);
    PlayerHitSpawnPoints->SetLocalRotation(platform::math::kIdentity);
    PlayerHitSpawnPoints->SetLocalPosition(positionOfLaserHitting->GetLocalPosition());
}

void LaserScopeCSharp::ConvergeAimPoints() {
    // Each point slides to the holder's origin in the same time whatever its distance, so the
    // points arrive together.
    for (platform::Transform* point : PlayerHitSpawnPoints->GetChildren()) {
        platform::Tween::MoveTo(point->GetSceneObject(), platform::Vec3(0.0f),
                                PlayerHitSpawnPointsConvergeSpeed, 0.0f, platform::TweenSpace::Local,
                                platform::TweenEase::Linear);
    }
}

void LaserScopeCSharp::OnFrame() {
    if (!rotation || !targetSpawnPoint || !HasAimPoints()) {
        return;
    }
    TurnTowardTarget();
    const platform::Transform& self = GetTransform();
    const platform::Vec3 target = targetSpawnPoint->GetPosition();
    // Takes the spot on the laser's line that is as far away as the target. With the target 10
    // units off, an aim error of 0.01 radians puts the two just under 0.1 apart, which counts as
    // on the point.
    const platform::Vec3 aim =
        self.GetPosition() + self.Forward() * platform::math::Distance(self.GetPosition(), target);
    playerDistance = platform::math::Distance(aim, target);
    if (playerDistance > kOnPointDistance) {
        return;
    }
    SwitchTarget();
    // Tested after the switch, which does no harm: once the points have met, either one is the
    // same place.
    if (AimPointsMet()) {
        OnCharacterDied.Raise();
    }
}

void LaserScopeCSharp::TurnTowardTarget() {
    platform::Transform& self = GetTransform();
    const platform::Quat look =
        platform::math::LookRotation(targetSpawnPoint->GetPosition() - self.GetPosition());
    // Turns by a share of the angle still left, so the laser slows as it closes in: at 0.4 and a
    // frame of 0.02 s it covers 0.008 of the rest.
    self.SetRotation(
        platform::math::Slerp(self.GetRotation(), look, platform::Time::Delta() * laserLookAtTargetSpeed));
}

void LaserScopeCSharp::SwitchTarget() {
    // NOTE: the rule alternates only when the first point's name holds a "1" and the second's does not; with
    // other names the laser may stay on one point, as the level content has it.
    const bool onFirst = targetSpawnPoint->GetSceneObject().GetName().find('1') != std::string::npos;
    targetSpawnPoint = PlayerHitSpawnPoints->GetChild(onFirst ? 1 : 0);
}

bool LaserScopeCSharp::HasAimPoints() const {
    return PlayerHitSpawnPoints && PlayerHitSpawnPoints->GetChildCount() >= 2;
}

bool LaserScopeCSharp::AimPointsMet() const {
    // An exact comparison: points that are merely close have not met yet.
    return PlayerHitSpawnPoints->GetChild(0)->GetPosition() ==
           PlayerHitSpawnPoints->GetChild(1)->GetPosition();
}
