/*
 * Enters TweenRunner into the shared type registry under its own class name.
 */
#include "platform/tween/TweenRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/tween/TweenRunner.h"

namespace platform {

void RegisterTweenComponents() {
    TypeRegistry::Get().Register<TweenRunner>("TweenRunner");
}

}  // namespace platform
