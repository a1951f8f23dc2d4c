// The logical input of the game: named buttons and axes fed by injected key, button and device-axis states,
// latched once per frame.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputBindings.h"
#include "platform/input/LogicalAxis.h"

namespace platform {

// Devices report physical state at any time (the desktop's events, tests, the automation interface); the
// game reads logical state that changes only in BeginFrame, so it is the same all through a frame. A button
// is held while any of its keys is down; it is pressed (released) this frame when it went down (up) at any
// moment since the previous frame. A tap between two frames (down and up again) is one press: the button
// reads as pressed and held that frame, and as released the next. An axis's raw value is the largest in size
// of its sources (the key pair's -1, 0 or 1; each device axis past the dead zone, times its scale); smoothing
// runs in real time, so it goes on while the game is paused. Reading a name the bindings do not define logs
// once per name and reads as not pressed, or 0.
//
// Joins the engine's frame when constructed and leaves it when destroyed; it must go before its engine.
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine, InputBindings bindings = InputBindings::LoadContent());
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // NOTE: the module's one instance reachable from anywhere, behind the Input facade. Null while none runs.
    static InputSystem* Current();

    // Physical state. Unknown names (PhysicalInputs.h) are logged and refused with false. A key that is
    // already down (a keyboard's repeat) or already up changes nothing.
    bool KeyDown(std::string_view key);
    bool KeyUp(std::string_view key);
    // An absolute axis takes `value`; a relative one (mouse motion, wheel) adds it to this frame's amount.
    bool SetDeviceAxis(std::string_view axis, float value);

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    void BeginFrame() override;

private:
    struct Button {
        std::vector<std::string> keys;
        bool down = false;       // any key is down now
        bool went_down = false;  // since the last latch
        bool went_up = false;    // since the last latch
        bool held = false;       // latched
        bool pressed = false;    // latched
        bool released = false;   // latched
    };
    using Names = std::set<std::string, std::less<>>;
    // The game reads its buttons and axes by name many times a frame: hashed, and found by string_view.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    template <typename T>
    using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    const Button* FindButton(std::string_view name) const;
    const LogicalAxis* FindAxis(std::string_view name) const;
    // Each unknown name is logged once: logical names as read by the game, physical ones as injected.
    void ReportUnknown(std::string_view kind, std::string_view name) const;
    void ReportRefused(std::string_view kind, std::string_view name) const;
    bool IsFirstReport(std::string_view kind, std::string_view name) const;
    void Latch(Button& button);
    void RefreshButtons(std::string_view key);
    bool AnyDown(const std::vector<std::string>& keys) const;
    float RawOf(const AxisBinding& binding) const;
    float DeviceAxis(std::string_view axis) const;

    Engine& engine_;
    ByName<Button> buttons_;
    ByName<LogicalAxis> axes_;
    Names keys_down_;
    std::map<std::string, float, std::less<>> absolute_axes_;
    std::map<std::string, float, std::less<>> relative_pending_;  // movement since the last latch
    std::map<std::string, float, std::less<>> relative_frame_;    // latched: this frame's movement
    mutable Names reported_;                                      // unknown names already logged
};

}  // namespace platform
