#include "platform/input/SdlInput.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlKeyNames.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvent.h"

namespace platform {
namespace {

constexpr float kAxisFullScale = 32767.0f;  // SDL's pad axes run -32768..32767

// Framebuffer pixels per window unit on each axis; 1 while the window has no size (minimised).
Vec2 PixelsPerUnit(const WindowScale& scale) {
    const auto ratio = [](int drawable, int logical) {
        return logical > 0 && drawable > 0 ? static_cast<float>(drawable) / static_cast<float>(logical)
                                           : 1.0f;
    };
    return {ratio(scale.drawable.x, scale.logical.x), ratio(scale.drawable.y, scale.logical.y)};
}

// A mouse position (window units, origin top-left, y down) as a screen point (framebuffer pixels, origin
// bottom-left, y up). It names the centre of the unit it falls in, so the window's top row stays on the
// screen: rectangles own their bottom edge, not their top one (Rect.h).
Vec2 MouseToScreen(int x, int y, const WindowScale& scale) {
    const Vec2 factor = PixelsPerUnit(scale);
    return {(static_cast<float>(x) + 0.5f) * factor.x,
            static_cast<float>(scale.drawable.y) - (static_cast<float>(y) + 0.5f) * factor.y};
}

// A finger position (0..1 across the window, origin top-left) as a screen point.
Vec2 FingerToScreen(float x, float y, const WindowScale& scale) {
    return {x * static_cast<float>(scale.drawable.x), (1.0f - y) * static_cast<float>(scale.drawable.y)};
}

// Touch pads report fingers too, in the pad's own coordinates: only touch screens point at the UI.
// NOTE: looked up among the devices SDL lists, because asking SDL the type of an id it does not know makes
// it reset every touch (and needs the video subsystem).
bool IsTouchPad(SDL_TouchID id) {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDevice(i) == id) {
            const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(id);
            return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
        }
    }
    return false;
}

bool IsTrigger(SDL_GameControllerAxis axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// SDL's value on the game's scale: sticks -1..1 with up positive (SDL's y grows downward), triggers 0..1.
float PadAxisValue(SDL_GameControllerAxis axis, Sint16 raw) {
    const float value = static_cast<float>(raw) / kAxisFullScale;
    if (IsTrigger(axis)) {
        return std::clamp(value, 0.0f, 1.0f);
    }
    const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    return std::clamp(vertical ? -value : value, -1.0f, 1.0f);
}

std::string PadName(SDL_GameController* pad) {
    const char* name = SDL_GameControllerName(pad);
    return name != nullptr ? name : "unnamed";
}

}  // namespace

SdlInput::SdlInput(InputSystem* input, EventSystem* events) : input_(input), events_(events) {
    controllers_initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_initialised_) {
        Log::Warning(std::string("input: game pads are unavailable (SDL: ") + SDL_GetError() + ")");
        return;
    }
    // SDL also queues an added event for each of these; OpenPad takes a pad only once.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            OpenPad(i);
        }
    }
}

SdlInput::~SdlInput() {
    for (const auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad);
    }
    if (controllers_initialised_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlInput::Handle(const SDL_Event& event, const WindowScale& scale) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return HandleMouseButton(event.button, scale);
        case SDL_MOUSEMOTION:
            return HandleMouseMotion(event.motion, scale);
        case SDL_MOUSEWHEEL:
            return HandleMouseWheel(event.wheel);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event.tfinger, scale);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return HandlePadButton(event.cbutton);
        case SDL_CONTROLLERAXISMOTION:
            return HandlePadAxis(event.caxis);
        case SDL_CONTROLLERDEVICEADDED:
            return OpenPad(event.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED:
            return ClosePad(event.cdevice.which);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseAll();
            }
            return false;
        default:
            return false;
    }
}

void SdlInput::ReleaseAll() {
    if (input_ != nullptr) {
        for (const auto& [source, key] : held_) {
            input_->KeyUp(key);  // a key held by two sources goes up once; the second call changes nothing
        }
        for (const auto& [axis, pad] : pad_axes_) {
            input_->SetDeviceAxis(axis, 0.0f);
        }
    }
    held_.clear();
    pad_axes_.clear();
    if (events_ != nullptr) {
        if (mouse_down_) {
            events_->PointerUp(PointerEvent::kMouse, mouse_point_);
        }
        for (const auto& [key, finger] : fingers_) {
            events_->PointerUp(finger.pointer_id, finger.point);
        }
    }
    mouse_down_ = false;
    fingers_.clear();
}

bool SdlInput::HandleKey(const SDL_KeyboardEvent& event) {
    const std::string_view key = SdlKeyName(event.keysym.scancode);
    if (key.empty() || event.repeat != 0) {
        return false;
    }
    const Source source{kKeyboard, event.keysym.scancode};
    return event.type == SDL_KEYDOWN ? Press(source, key) : Release(source);
}

bool SdlInput::HandleMouseButton(const SDL_MouseButtonEvent& event, const WindowScale& scale) {
    if (event.which == SDL_TOUCH_MOUSEID) {
        return false;  // the finger itself arrives as a touch
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    bool used = false;
    if (const std::string_view key = SdlMouseButtonName(event.button); !key.empty()) {
        const Source source{kMouseDevice, event.button};
        used = down ? Press(source, key) : Release(source);
    }
    if (event.button == SDL_BUTTON_LEFT && events_ != nullptr && down != mouse_down_) {
        mouse_down_ = down;
        mouse_point_ = MouseToScreen(event.x, event.y, scale);
        if (down) {
            events_->PointerDown(PointerEvent::kMouse, mouse_point_);
        } else {
            events_->PointerUp(PointerEvent::kMouse, mouse_point_);
        }
        used = true;
    }
    return used;
}

bool SdlInput::HandleMouseMotion(const SDL_MouseMotionEvent& event, const WindowScale& scale) {
    if (event.which == SDL_TOUCH_MOUSEID) {
        return false;
    }
    bool used = false;
    if (input_ != nullptr && (event.xrel != 0 || event.yrel != 0)) {
        input_->SetDeviceAxis("MouseX", static_cast<float>(event.xrel));
        input_->SetDeviceAxis("MouseY", static_cast<float>(-event.yrel));
        used = true;
    }
    if (mouse_down_ && events_ != nullptr) {
        mouse_point_ = MouseToScreen(event.x, event.y, scale);
        events_->PointerMove(PointerEvent::kMouse, mouse_point_);
        used = true;
    }
    return used;
}

bool SdlInput::HandleMouseWheel(const SDL_MouseWheelEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || input_ == nullptr) {
        return false;
    }
    // Smooth wheels and touch pads scroll by fractions of a notch; the whole count stays for events made by
    // hand or by older drivers.
    float notches = event.preciseY != 0.0f ? event.preciseY : static_cast<float>(event.y);
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    if (notches == 0.0f) {
        return false;
    }
    return input_->SetDeviceAxis("MouseWheel", notches);
}

bool SdlInput::HandleFinger(const SDL_TouchFingerEvent& event, const WindowScale& scale) {
    // The mouse's own touch ids are SDL's made-up touches from mouse clicks: the mouse is already a pointer.
    if (events_ == nullptr || event.touchId == SDL_MOUSE_TOUCHID || IsTouchPad(event.touchId)) {
        return false;
    }
    const FingerKey key{event.touchId, event.fingerId};
    const Vec2 point = FingerToScreen(event.x, event.y, scale);
    const auto found = fingers_.find(key);
    if (event.type == SDL_FINGERDOWN) {
        if (found != fingers_.end()) {
            return false;
        }
        const int pointerId = FreeTouchPointer();
        fingers_.emplace(key, Finger{pointerId, point});
        events_->PointerDown(pointerId, point);
        return true;
    }
    if (found == fingers_.end()) {
        return false;  // went down before focus was lost, or on a touch pad
    }
    found->second.point = point;
    if (event.type == SDL_FINGERMOTION) {
        events_->PointerMove(found->second.pointer_id, point);
    } else {
        events_->PointerUp(found->second.pointer_id, point);
        fingers_.erase(found);
    }
    return true;
}

bool SdlInput::HandlePadButton(const SDL_ControllerButtonEvent& event) {
    const std::string_view key = SdlPadButtonName(static_cast<SDL_GameControllerButton>(event.button));
    if (key.empty()) {
        return false;
    }
    const Source source{event.which, event.button};
    return event.type == SDL_CONTROLLERBUTTONDOWN ? Press(source, key) : Release(source);
}

bool SdlInput::HandlePadAxis(const SDL_ControllerAxisEvent& event) {
    const auto axis = static_cast<SDL_GameControllerAxis>(event.axis);
    const std::string_view name = SdlPadAxisName(axis);
    if (name.empty() || input_ == nullptr) {
        return false;
    }
    const float value = PadAxisValue(axis, event.value);
    if (value != 0.0f) {
        pad_axes_[name] = event.which;
    } else {
        pad_axes_.erase(name);
    }
    return input_->SetDeviceAxis(name, value);
}

bool SdlInput::OpenPad(int deviceIndex) {
    if (!controllers_initialised_) {
        Log::Warning("input: game pad " + std::to_string(deviceIndex) +
                     " ignored: game pads are unavailable");
        return false;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        Log::Warning("input: game pad " + std::to_string(deviceIndex) +
                     " could not be opened (SDL: " + SDL_GetError() + ")");
        return false;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (!pads_.emplace(id, pad).second) {
        SDL_GameControllerClose(pad);  // SDL counts opens: this drops only the second one
        return false;
    }
    Log::Info("input: game pad connected: " + PadName(pad));
    return true;
}

bool SdlInput::ClosePad(SDL_JoystickID id) {
    // Whatever the pad held goes up with it, so a pulled cable leaves no stick pushed.
    std::vector<Source> sources;
    for (const auto& [source, key] : held_) {
        if (source.first == id) {
            sources.push_back(source);
        }
    }
    for (const Source& source : sources) {
        Release(source);
    }
    for (auto it = pad_axes_.begin(); it != pad_axes_.end();) {
        if (it->second == id) {
            if (input_ != nullptr) {
                input_->SetDeviceAxis(it->first, 0.0f);
            }
            it = pad_axes_.erase(it);
        } else {
            ++it;
        }
    }
    const auto found = pads_.find(id);
    if (found == pads_.end()) {
        return !sources.empty();
    }
    Log::Info("input: game pad disconnected: " + PadName(found->second));
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    return true;
}

bool SdlInput::Press(Source source, std::string_view key) {
    if (input_ == nullptr || !held_.emplace(source, key).second) {
        return false;
    }
    return IsHeldByAnother(source, key) || input_->KeyDown(key);
}

bool SdlInput::Release(Source source) {
    const auto found = held_.find(source);
    if (input_ == nullptr || found == held_.end()) {
        return false;
    }
    const std::string_view key = found->second;
    held_.erase(found);
    return IsHeldByAnother(source, key) || input_->KeyUp(key);
}

bool SdlInput::IsHeldByAnother(Source source, std::string_view key) const {
    return std::ranges::any_of(
        held_, [&](const auto& entry) { return entry.first != source && entry.second == key; });
}

int SdlInput::FreeTouchPointer() const {
    int id = 0;
    while (std::ranges::any_of(fingers_, [id](const auto& entry) { return entry.second.pointer_id == id; })) {
        ++id;
    }
    return id;
}

}  // namespace platform
