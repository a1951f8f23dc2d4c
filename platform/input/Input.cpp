/*
 * Forwards each static read to whichever InputSystem is current at the moment of the call. The
 * pointer is looked up on every read and not kept, so a system destroyed or replaced between two
 * reads leaves no stale pointer here; while none runs, the null check gives false or 0.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace platform {

bool Input::GetButton(std::string_view name) {
    const InputSystem* system = InputSystem::Current();
    return system != nullptr && system->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    const InputSystem* system = InputSystem::Current();
    return system != nullptr && system->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    const InputSystem* system = InputSystem::Current();
    return system != nullptr && system->GetButtonUp(name);
}

float Input::GetAxis(std::string_view name) {
    const InputSystem* system = InputSystem::Current();
    return system != nullptr ? system->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    const InputSystem* system = InputSystem::Current();
    return system != nullptr ? system->GetAxisRaw(name) : 0.0f;
}

}  // namespace platform
