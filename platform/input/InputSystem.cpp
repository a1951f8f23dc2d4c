/*
 * Turns injected device state into per-frame logical state in two stages. KeyDown and KeyUp keep
 * the set of physical keys that are down and record on each affected button that it changed;
 * SetDeviceAxis stores or adds up axis values. BeginFrame then latches the buttons and moves the
 * axes, and the getters read only those results, so input injected after BeginFrame shows up at
 * the next one.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/PhysicalInputs.h"

namespace platform {
namespace {

InputSystem* g_current = nullptr;

}  // namespace

InputSystem::InputSystem(Engine& engine, InputBindings bindings) : engine_(engine) {
    assert(g_current == nullptr && "only one InputSystem may run at a time");
    for (auto& [name, keys] : bindings.buttons) {
        buttons_[name].keys = std::move(keys);
    }
    for (auto& [name, axis] : bindings.axes) {
        axes_.emplace(name, LogicalAxis(std::move(axis)));
    }
    g_current = this;
    engine_.AddSystem(*this);
}

InputSystem::~InputSystem() {
    engine_.RemoveSystem(*this);
    g_current = nullptr;
}

InputSystem* InputSystem::Current() {
    return g_current;
}

bool InputSystem::KeyDown(std::string_view key) {
    if (!PhysicalInputs::IsKey(key)) {
        ReportRefused("key", key);
        return false;
    }
    // The insert reports false for a key already in the set, so a keyboard's repeat skips the
    // refresh and cannot count as a new press.
    if (keys_down_.emplace(key).second) {
        RefreshButtons(key);
    }
    return true;
}

bool InputSystem::KeyUp(std::string_view key) {
    if (!PhysicalInputs::IsKey(key)) {
        ReportRefused("key", key);
        return false;
    }
    if (auto found = keys_down_.find(key); found != keys_down_.end()) {
        keys_down_.erase(found);
        RefreshButtons(key);
    }
    return true;
}

bool InputSystem::SetDeviceAxis(std::string_view axis, float value) {
    if (!PhysicalInputs::IsAxis(axis)) {
        ReportRefused("device axis", axis);
        return false;
    }
    if (PhysicalInputs::IsRelativeAxis(axis)) {
        // Movement adds up until BeginFrame takes it: injecting 3 and then 4 within one frame
        // reads as 7.
        relative_pending_[std::string(axis)] += value;
    } else {
        absolute_axes_[std::string(axis)] = value;
    }
    return true;
}

bool InputSystem::GetButton(std::string_view name) const {
    const Button* button = FindButton(name);
    return button != nullptr && button->held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    const Button* button = FindButton(name);
    return button != nullptr && button->pressed;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    const Button* button = FindButton(name);
    return button != nullptr && button->released;
}

float InputSystem::GetAxis(std::string_view name) const {
    const LogicalAxis* axis = FindAxis(name);
    return axis != nullptr ? axis->GetValue() : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const LogicalAxis* axis = FindAxis(name);
    return axis != nullptr ? axis->GetRaw() : 0.0f;
}

void InputSystem::BeginFrame() {
    for (auto& [name, button] : buttons_) {
        Latch(button);
    }
    // Taking the pending amounts leaves that map empty, so movement counts for one frame and then
    // reads 0. This must come before the axes update, because RawOf reaches relative_frame_
    // through DeviceAxis.
    relative_frame_ = std::exchange(relative_pending_, {});
    const float delta = engine_.GetClock().UnscaledDelta();
    for (auto& [name, axis] : axes_) {
        axis.Update(RawOf(axis.GetBinding()), delta);
    }
}

const InputSystem::Button* InputSystem::FindButton(std::string_view name) const {
    if (auto found = buttons_.find(name); found != buttons_.end()) {
        return &found->second;
    }
    ReportUnknown("button", name);
    return nullptr;
}

const LogicalAxis* InputSystem::FindAxis(std::string_view name) const {
    if (auto found = axes_.find(name); found != axes_.end()) {
        return &found->second;
    }
    ReportUnknown("axis", name);
    return nullptr;
}

void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) const {
    if (IsFirstReport(kind, name)) {
        Log::Warning("input: no " + std::string(kind) + " named \"" + std::string(name) +
                     "\" in the bindings (" + InputBindings::kContentFile + "); it reads as " +
                     (kind == "axis" ? "0" : "not pressed"));
    }
}

void InputSystem::ReportRefused(std::string_view kind, std::string_view name) const {
    if (IsFirstReport(kind, name)) {
        Log::Warning("input: unknown physical " + std::string(kind) + " \"" + std::string(name) +
                     "\"; ignored");
    }
}

bool InputSystem::IsFirstReport(std::string_view kind, std::string_view name) const {
    // The kind is part of the stored text, so a name unknown both as a button and as an axis is
    // logged once for each.
    return reported_.insert(std::string(kind) + " " + std::string(name)).second;
}

void InputSystem::Latch(Button& button) {
    // A tap that went down and up since the last latch is held for this one frame and released at the next,
    // so that readers of the held state see it too.
    // A release counts only for a button that read as held, so presses and releases come in pairs.
    const bool tapped = button.went_down && !button.down;
    // Uses held as the previous latch left it, so it must run before the next line overwrites it.
    // A held button let go and pressed again between two frames has both flags set and down true:
    // it reads as released, pressed and held in the same frame.
    button.released = button.held && button.went_up;
    button.held = button.down || tapped;
    button.pressed = std::exchange(button.went_down, false);
    // Clears the flag, except after a tap, where it carries the release over. The next latch then
    // finds held and went_up both true, reports the release, and drops held because down is false.
    button.went_up = tapped;
}

// Expects keys_down_ to be updated already, since the new state is worked out from it. A button
// changes only when its first key goes down or its last one goes up: with two keys bound, pressing
// the second while the first is held is no new press, and letting go of one of them is no release.
void InputSystem::RefreshButtons(std::string_view key) {
    for (auto& [name, button] : buttons_) {
        if (std::ranges::find(button.keys, key) == button.keys.end()) {
            continue;
        }
        const bool down = AnyDown(button.keys);
        if (down != button.down) {
            (down ? button.went_down : button.went_up) = true;
            button.down = down;
        }
    }
}

bool InputSystem::AnyDown(const std::vector<std::string>& keys) const {
    return std::ranges::any_of(keys, [this](const std::string& key) { return keys_down_.contains(key); });
}

float InputSystem::RawOf(const AxisBinding& binding) const {
    float raw = (AnyDown(binding.positive) ? 1.0f : 0.0f) - (AnyDown(binding.negative) ? 1.0f : 0.0f);
    for (const AxisSource& source : binding.axes) {
        const float device = DeviceAxis(source.axis);
        // A value past the dead zone is passed on without rescaling: with a dead zone of 0.2, 0.19
        // reads 0 but 0.25 reads 0.25 times the scale.
        const float value = std::fabs(device) < binding.dead_zone ? 0.0f : device * source.scale;
        if (std::fabs(value) > std::fabs(raw)) {
            raw = value;
        }
    }
    return raw;
}

// An axis with no stored value, such as a stick not yet reported or a mouse that did not move this
// frame, reads 0.
float InputSystem::DeviceAxis(std::string_view axis) const {
    const auto& values = PhysicalInputs::IsRelativeAxis(axis) ? relative_frame_ : absolute_axes_;
    const auto found = values.find(axis);
    return found != values.end() ? found->second : 0.0f;
}

}  // namespace platform
