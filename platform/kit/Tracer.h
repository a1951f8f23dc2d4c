// A tracer round: a short streak that flies along its forward axis and goes back to its pool at its range.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

// On a tracer of the object pool. Each time it is activated it starts over from where it was placed and
// flies `speed` units per second of game time along its forward axis; a LineRenderer on the same object is
// drawn as the streak from `length` behind to the head. Past `range` it deactivates itself.
class Tracer : public Component {
public:
    float speed = 300.0f;  // units per second
    float length = 3.0f;   // of the streak
    float range = 150.0f;  // distance flown before it goes back to its pool

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void DrawStreak() const;

    float flown_ = 0.0f;
};

}  // namespace platform
