// The decorative spinner's turn.
#include "targets/Rotate.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

// At rot.y 90 and speed 2, a 0.1 s frame turns 18 degrees.
void Rotate::OnFrame() {
    GetTransform().Rotate(rot * (speed * platform::Time::Delta()));
}
