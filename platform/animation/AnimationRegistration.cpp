/*
 * Registers the Animation component with the type registry under its name, with its scene fields
 * and the operations that can be called by name.
 */
#include "platform/animation/AnimationRegistration.h"

#include "platform/animation/Animation.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAnimationComponents() {
    // Play, Stop and Rewind are overloaded, so the casts pick one version of each: Play takes a
    // clip name, while Stop and Rewind take no argument and act on the whole component.
    TypeRegistry::Get()
        .Register<Animation>("Animation")
        .Property("clips", &Animation::GetClips, &Animation::SetClips)
        .Property("clip", &Animation::GetClipName, &Animation::SetClipName)
        .Property("playAutomatically", &Animation::GetPlayAutomatically, &Animation::SetPlayAutomatically)
        .Operation("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
        .Operation("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
        .Operation("Rewind", static_cast<void (Animation::*)()>(&Animation::Rewind));
}

}  // namespace platform
