// The desktop's input devices: SDL2 events turned into the game's keys, buttons and axes (InputSystem) and
// into UI pointers (EventSystem).
#pragma once

#include <SDL.h>  // Required for: SDL_Event in the interface, and the game pads' handles

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "platform/math/Math.h"

namespace platform {

class EventSystem;
class InputSystem;

// SDL's window size (the unit of its mouse coordinates) and its framebuffer size in pixels, which is larger
// on high-density displays; screen points are framebuffer pixels (Screen.h).
struct WindowScale {
    glm::ivec2 logical;   // SDL_GetWindowSize
    glm::ivec2 drawable;  // SDL_GL_GetDrawableSize
};

// Keys go to the InputSystem by their place on the keyboard (PhysicalInputs.h names), whatever the layout;
// SDL's repeats and keys without a name are dropped. The mouse's buttons are keys "Mouse0" to "Mouse2", its
// movement the relative axes "MouseX"/"MouseY" (window units, right and up positive) and its wheel
// "MouseWheel" (notches, away positive, whatever the system's scroll direction). The left button is also
// the UI pointer PointerEvent::kMouse, moved while it is down; each finger on a touch screen is a pointer
// of its own, numbered from 0 while it is down. Touch pads and the mouse events SDL makes up from touches
// are dropped, so no touch counts twice. Game pads are opened as they come and closed as they go; their
// buttons are keys "PadA"..., their sticks -1..1 (right and up positive) and their triggers 0..1.
//
// Losing the window's focus releases everything (ReleaseAll), since the releases go to the other window.
// The InputSystem and EventSystem given must outlive this; the destructor leaves them as they are.
class SdlInput {
public:
    // Either may be null: then that half of the events is dropped. Starts SDL's game controller subsystem;
    // when that fails, the reason is logged and the rest works without pads.
    SdlInput(InputSystem* input, EventSystem* events);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds one SDL event to the game; answers true when it was input that reached the InputSystem or the
    // EventSystem. Window events answer false: the host acts on them too.
    bool Handle(const SDL_Event& event, const WindowScale& scale);
    // Releases every key, button and pointer that is down and returns the pads' axes to rest.
    void ReleaseAll();

private:
    // Where a key comes from: the keyboard, the mouse or a game pad (SDL's instance id, never negative).
    using Device = std::int64_t;
    static constexpr Device kKeyboard = -1;
    static constexpr Device kMouseDevice = -2;
    using Source = std::pair<Device, int>;                    // a device and its scancode or button
    using FingerKey = std::pair<std::int64_t, std::int64_t>;  // SDL's touch device and finger ids
    struct Finger {
        int pointer_id;  // the EventSystem's: the lowest free from 0
        Vec2 point;      // last screen point
    };

    bool HandleKey(const SDL_KeyboardEvent& event);
    bool HandleMouseButton(const SDL_MouseButtonEvent& event, const WindowScale& scale);
    bool HandleMouseMotion(const SDL_MouseMotionEvent& event, const WindowScale& scale);
    bool HandleMouseWheel(const SDL_MouseWheelEvent& event);
    bool HandleFinger(const SDL_TouchFingerEvent& event, const WindowScale& scale);
    bool HandlePadButton(const SDL_ControllerButtonEvent& event);
    bool HandlePadAxis(const SDL_ControllerAxisEvent& event);
    bool OpenPad(int deviceIndex);
    bool ClosePad(SDL_JoystickID id);

    // A key goes down with its first source and up with its last, so two pads share "PadA" sanely.
    bool Press(Source source, std::string_view key);
    bool Release(Source source);
    bool IsHeldByAnother(Source source, std::string_view key) const;
    int FreeTouchPointer() const;

    InputSystem* input_;
    EventSystem* events_;
    bool controllers_initialised_ = false;  // SDL's subsystem, counted per user, is ours to quit
    std::map<SDL_JoystickID, SDL_GameController*> pads_;  // opened by us, by instance id
    std::map<Source, std::string_view> held_;             // every source that is down, and its key
    // Pad axes away from rest, and the pad that moved each last.
    std::map<std::string_view, SDL_JoystickID> pad_axes_;
    bool mouse_down_ = false;              // the left button's pointer is down
    Vec2 mouse_point_{0.0f};               // its last screen point
    std::map<FingerKey, Finger> fingers_;  // touches that are down
};

}  // namespace platform
