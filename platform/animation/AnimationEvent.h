// A timed call in a clip: when playback passes `time`, the animated object receives `operation`.
#pragma once

#include <string>

#include "platform/core/Value.h"

namespace platform {

// Delivered by SceneObject::SendMessage to every component of the animated object that offers the
// operation, in either direction of playback.
struct AnimationEvent {
    float time;             // seconds into the clip
    std::string operation;  // a registered operation name ("SetTimeScale")
    Value argument;         // nothing, or the one argument the operation takes
};

}  // namespace platform
