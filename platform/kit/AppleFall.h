// A falling apple: hanging still until it is hit, then it drops under gravity.
#pragma once

#include "platform/core/Component.h"

namespace platform {

// On an apple with a Rigidbody that the scene makes kinematic (it hangs). Any damage lets go of it: the body
// stops being kinematic and falls with gravity. It falls once.
class AppleFall : public Component {
public:
    bool fallen = false;  // it has been hit and let go

    // An apple without a Rigidbody is logged with its object and stays where it is.
    void ApplyDamage(float damage);
};

}  // namespace platform
