// The enemy sniper's laser: sweeps between aim points on the player's camera that slide together, and kills
// the player once the laser rests on them after they have met.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class LineRenderer;
class Transform;
}  // namespace platform

// Idle and hidden from creation until ResetTarget; from then on it tracks until its object is destroyed.
class LaserScopeCSharp : public platform::Component {
public:
    platform::Ref<platform::Transform> mainCamTransform;  // the player's camera
    float laserLookAtTargetSpeed = 0.4f;                  // turning toward the aim point, fraction per second
    float PlayerHitSpawnPointsConvergeSpeed = 20.0f;      // seconds the aim points take to meet
    platform::Ref<platform::Transform> PlayerHitSpawnPoints;    // holder of the aim points (its children)
    platform::Ref<platform::Transform> positionOfLaserHitting;  // its local position places the holder
    float playerDistance = 0.0f;                          // from the laser's aim to the aim point, each frame
    platform::Ref<platform::Transform> targetSpawnPoint;  // the aim point the laser turns toward

    static constexpr float kOnPointDistance = 0.1f;  // the laser is on its point within this distance

    using CharacterDied = void();
    // NOTE: class-wide by design: the gameplay manager fails the level when the laser has killed the player.
    // Raised on every frame the laser rests on the met points; the first one counts.
    static platform::Event<CharacterDied> OnCharacterDied;

    // Once per laser: detaches it, shows it, fixes the aim points under the camera, picks one at random and
    // starts sliding them together. Later calls do nothing.
    void ResetTarget();

    bool IsTracking() const { return rotation; }

protected:
    // Hides the line until the laser starts.
    void OnCreate() override;
    void OnFrame() override;

private:
    void PlaceAimPoints();
    void ConvergeAimPoints();
    void TurnTowardTarget();
    // Moves on to the other aim point as the naming rule says.
    void SwitchTarget();
    // The switching rule and the kill test need the holder's first two points.
    bool HasAimPoints() const;
    bool AimPointsMet() const;

    platform::Ref<platform::LineRenderer> lineRenderer;
    bool rotation = false;   // tracking
    bool isStarted = false;  // ResetTarget ran once
};
