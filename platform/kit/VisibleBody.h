// The player's visible body for the third-person view: the weapon mesh it holds.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

// Shells and tracers start from the body's weapon in third-person view; the game plays in first person, so
// this only needs to exist where a walker names a visible body.
class VisibleBody : public Component {
public:
    Ref<Transform> weaponMesh;  // the weapon in the body's hands
};

}  // namespace platform
