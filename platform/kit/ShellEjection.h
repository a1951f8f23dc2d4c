// A spent shell thrown out of the weapon: it spins, flies with the player's motion and goes back to its pool.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Rigidbody;

// On a shell of the object pool. The weapon takes a shell from the pool, fills these fields, pushes the
// shell's body and calls InitializeShell, which spins the shell about its right and up axes, gives it the
// player's velocity, keeps it from striking the player's own colliders and hands it back to the pool
// (deactivates it) `duration` seconds of game time later.
class ShellEjection : public Component {
public:
    Ref<SceneObject> playerObj;      // the player, whose colliders the shell passes through
    Ref<Rigidbody> playerRigidbody;  // the player's body, whose velocity the shell takes; may be empty
    Ref<Rigidbody> shellRigidbody;   // the shell's own body; the one on the same object when left empty
    float rotateUp = 0.25f;          // spin about the shell's right axis, radians per second at most
    float rotateSide = 0.25f;        // spin about the shell's up axis, radians per second at most
    float duration = 5.0f;           // seconds before the shell goes back to its pool

    void InitializeShell();

private:
    void IgnorePlayerColliders() const;
    Routine ReturnToPool();
};

}  // namespace platform
