// SDL events made by hand, fed to SdlInput: what reaches the InputSystem through the shipped bindings and
// what reaches the EventSystem's pointers. No window: SDL's game controller subsystem runs headless.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/PointerHandler.h"
#include "tests/support/CaseName.h"
#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

// SDL_Event is a union in which type overlaps the first field of each event struct, so setting it
// through key also sets event.type. The printed label is separate from the scancode so that a test
// can give a key the label of another layout.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode printed = SDLK_UNKNOWN, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = printed;
    return event;
}

// The which field tells a real mouse, 0 by default, from SDL_TOUCH_MOUSEID, with which SDL marks
// mouse events it makes up from touches. The position is in window units from the top-left corner.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 mouse = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = mouse;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The position drives the pointer while xrel and yrel drive the mouse axes, so a test can set the
// two apart; SDL counts yrel positive downward.
SDL_Event MouseMotion(int x, int y, int xrel, int yrel, Uint32 mouse = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.which = mouse;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

// SDL reports whole steps in y and fractions in preciseY. With SDL_MOUSEWHEEL_FLIPPED both come
// with the opposite sign.
SDL_Event Wheel(Sint32 notches, float precise, Uint32 direction) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.preciseY = precise;
    event.wheel.direction = direction;
    return event;
}

constexpr SDL_TouchID kTouchScreen = 5;

// Finger positions are fractions of the window from 0 to 1, measured from the top-left corner, and
// not window units like the mouse's.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = kTouchScreen) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.cbutton.type = type;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// The value is in SDL's own range of -32768 to 32767, with a stick's y growing downward; triggers
// use 0 to 32767.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.caxis.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

// SDL gives which two meanings: a device index when a pad is added and an instance id when it is
// removed.
SDL_Event PadDevice(Uint32 type, Sint32 which) {
    SDL_Event event{};
    event.cdevice.type = type;
    event.cdevice.which = which;
    return event;
}

SDL_Event FocusLost() {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

// Writes down presses, drags and releases as "kind x,y #pointer", following the pointer from its first move.
class PointerRecorder : public PointerHandler {
public:
    // Calls of all pointers share one list in the order they came, so a test can check how mouse
    // and fingers interleave.
    std::vector<std::string> calls;

    // With a threshold, short drags such as the 20 pixels in the mouse test could go unreported.
    bool UsesDragThreshold() const override { return false; }

protected:
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }

private:
    // Default stream formatting drops trailing zeros, so 201.0f is written as 201 and 0.5f as 0.5;
    // the expected strings rely on this.
    void Note(const char* kind, const PointerEvent& e) {
        std::ostringstream line;
        line << kind << ' ' << e.position.x << ',' << e.position.y << " #" << e.pointer_id;
        calls.push_back(line.str());
    }
};

// The shipped bindings, plus names for what they leave unbound and one raw axis per device axis, so that
// every physical input SdlInput feeds can be read back.
class SdlInputTest : public UiFixture {
protected:
    // Parsed over the shipped bindings, so names missing here, such as Forward or Fire, keep their
    // shipped keys. The raw axes give no scale or dead zone of their own, so that reading one
    // shows the value SdlInput sent.
    static constexpr std::string_view kTestBindings = R"({
        "buttons": {"Fullscreen": ["F11"], "Screenshot": ["F12"], "Left Mouse": ["Mouse0"],
                    "Right Mouse": ["Mouse1"], "Middle": ["Mouse2"], "Erase": ["Delete"], "Alt": ["LeftAlt"],
                    "Spacebar": ["Space"]},
        "axes": {
            "Raw PadLeftX": {"axes": ["PadLeftX"]}, "Raw PadLeftY": {"axes": ["PadLeftY"]},
            "Raw PadRightX": {"axes": ["PadRightX"]}, "Raw PadRightY": {"axes": ["PadRightY"]},
            "Raw PadLeftTrigger": {"axes": ["PadLeftTrigger"]},
            "Raw PadRightTrigger": {"axes": ["PadRightTrigger"]},
            "Raw MouseX": {"axes": ["MouseX"]}, "Raw MouseY": {"axes": ["MouseY"]},
            "Raw MouseWheel": {"axes": ["MouseWheel"]}
        }
    })";
    static constexpr WindowScale kOneToOne{{1280, 720}, {1280, 720}};

    // A recorder over the whole screen.
    PointerRecorder& AddRecorder() {
        // The area covers the 1280 by 720 screen, so the presses in these tests land on it
        // wherever they fall.
        return AddElement(AddCanvas(), "Area", {0, 0}, {1280, 720}).AddComponent<PointerRecorder>();
    }
    // The result of Handle is passed on because tests check it too: true when the event was used,
    // false when it was dropped or, like a focus loss, is still the host's to see.
    bool Feed(const SDL_Event& event, const WindowScale& scale = kOneToOne) {
        return sdl_.Handle(event, scale);
    }
    bool Held(std::string_view button) const { return input_.GetButton(button); }

    // Members are built in order and destroyed in reverse, so input_ has to stand before sdl_,
    // which is given its address.
    InputSystem input_{engine_,
                       InputBindings::Parse(kTestBindings, "test bindings", InputBindings::LoadContent())};
    SdlInput sdl_{&input_, &events_};
};

struct KeyCase {
    std::string name;
    SDL_Scancode scancode;
    SDL_Keycode printed;  // what a layout prints on the key; the game must not care
    std::string button;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name << " -> " << c.button;
}

class SdlKeyTest : public SdlInputTest, public testing::WithParamInterface<KeyCase> {};

// Feeds the press and release with a printed label but looks only at the logical button, so a
// lookup by label would fail in the rows where scancode and label disagree, such as W printed as
// Z.
TEST_P(SdlKeyTest, KeyReachesItsBindingByItsPlaceOnTheKeyboard) {
    const KeyCase& c = GetParam();
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, c.scancode, c.printed)));
    Frame();
    EXPECT_TRUE(input_.GetButtonDown(c.button));
    EXPECT_TRUE(Feed(Key(SDL_KEYUP, c.scancode, c.printed)));
    Frame();
    EXPECT_TRUE(input_.GetButtonUp(c.button));
    EXPECT_FALSE(Held(c.button));
}

// SDL names scancodes by the US layout, so SDL_SCANCODE_W is the key above S even where it prints
// Z. Digit1 with an ampersand makes the same check for the number row, and Return and KeypadEnter
// must reach the same binding.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyTest,
    testing::Values(KeyCase{"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Back Key"},
                    KeyCase{"WUnderAzertyZ", SDL_SCANCODE_W, SDLK_z, "Forward"},
                    KeyCase{"AUnderAzertyQ", SDL_SCANCODE_A, SDLK_q, "Left"},
                    KeyCase{"ZUnderQwertzY", SDL_SCANCODE_Z, SDLK_y, "Zoom"},
                    KeyCase{"P", SDL_SCANCODE_P, SDLK_p, "Pause"},
                    KeyCase{"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, "Submit"},
                    KeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, "Submit"},
                    KeyCase{"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, "Spacebar"},
                    KeyCase{"Tab", SDL_SCANCODE_TAB, SDLK_TAB, "Main Menu"},
                    KeyCase{"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, "Drop Weapon"},
                    KeyCase{"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, "Erase"},
                    KeyCase{"LeftShift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, "Sprint"},
                    KeyCase{"RightShift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, "Select Next Weapon"},
                    KeyCase{"LeftControl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, "Fire"},
                    KeyCase{"RightControl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, "Select Previous Weapon"},
                    KeyCase{"LeftAlt", SDL_SCANCODE_LALT, SDLK_LALT, "Alt"},
                    KeyCase{"RightAlt", SDL_SCANCODE_RALT, SDLK_RALT, "Select Next Grenade"},
                    KeyCase{"UpArrow", SDL_SCANCODE_UP, SDLK_UP, "Forward"},
                    KeyCase{"DownArrow", SDL_SCANCODE_DOWN, SDLK_DOWN, "Back"},
                    KeyCase{"LeftArrow", SDL_SCANCODE_LEFT, SDLK_LEFT, "Left"},
                    KeyCase{"RightArrow", SDL_SCANCODE_RIGHT, SDLK_RIGHT, "Right"},
                    KeyCase{"Digit1", SDL_SCANCODE_1, SDLK_AMPERSAND, "Select Weapon 1"},
                    KeyCase{"Digit9", SDL_SCANCODE_9, SDLK_9, "Select Weapon 9"},
                    KeyCase{"Digit0", SDL_SCANCODE_0, SDLK_0, "Select Weapon 0"},
                    KeyCase{"F1", SDL_SCANCODE_F1, SDLK_F1, "Help"},
                    KeyCase{"F11", SDL_SCANCODE_F11, SDLK_F11, "Fullscreen"},
                    KeyCase{"F12", SDL_SCANCODE_F12, SDLK_F12, "Screenshot"}),
    CaseName());

TEST_F(SdlInputTest, RepeatsAndKeysWithoutANameChangeNothingAndLogNothing) {
    Log::Clear();
    // The repeat flag alone gets this event dropped, even though no press came before it.
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w, 1))) << "a repeat of a key that is up";
    Frame();
    EXPECT_FALSE(Held("Forward"));

    // Four events come before one frame: press, repeat, release and a second release. Only the
    // first and third change anything, so the frame shows a single press and the next one finds
    // the key up.
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W)));
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w, 1)));
    EXPECT_TRUE(Feed(Key(SDL_KEYUP, SDL_SCANCODE_W)));
    EXPECT_FALSE(Feed(Key(SDL_KEYUP, SDL_SCANCODE_W))) << "already up";
    Frame();
    EXPECT_TRUE(input_.GetButtonDown("Forward"));
    Frame();
    EXPECT_FALSE(Held("Forward")) << "the repeat while held did not count as a second press";

    // Both directions are refused for keys without a name, and before they reach the InputSystem,
    // which would log an unknown key.
    for (const SDL_Scancode unnamed :
         {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F13, SDL_SCANCODE_KP_5, SDL_SCANCODE_LGUI}) {
        EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, unnamed))) << unnamed;
        EXPECT_FALSE(Feed(Key(SDL_KEYUP, unnamed))) << unnamed;
    }
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
}

// InputSystem ignores repeated presses of a name and lets it go on the first release, so two
// physical keys sharing one name have to be tracked before they reach it.
TEST_F(SdlInputTest, AKeyOnTwoKeysStaysDownUntilBothAreUp) {
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER));
    Feed(Key(SDL_KEYUP, SDL_SCANCODE_RETURN));
    Frame();
    EXPECT_TRUE(Held("Submit")) << "keypad Enter still holds Return";
    Feed(Key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER));
    Frame();
    EXPECT_FALSE(Held("Submit"));
}

struct ScaleCase {
    const char* what;
    WindowScale scale;
    glm::ivec2 window;  // SDL's mouse position: window units, origin top-left
    const char* down;   // the recorded press: framebuffer pixels, origin bottom-left
};

// The centre of the window unit is scaled on each axis by framebuffer size over window size, then
// y is flipped. For 100,50 at double density, x = 100.5 * 2 = 201 and y = 720 - 50.5 * 2 = 619. In
// the last case only y is doubled, so x = 10.5 and y = 720 - 0.5 * 2 = 719.
TEST_F(SdlInputTest, MousePressReachesThePointerAtTheFlippedScaledScreenPoint) {
    // Each position names the centre of the window unit it falls in, so both corner rows stay on the screen.
    const ScaleCase cases[] = {
        {"one to one, top-left", {{1280, 720}, {1280, 720}}, {0, 0}, "down 0.5,719.5 #-1"},
        {"one to one, bottom-right", {{1280, 720}, {1280, 720}}, {1279, 719}, "down 1279.5,0.5 #-1"},
        {"high density", {{640, 360}, {1280, 720}}, {100, 50}, "down 201,619 #-1"},
        {"high density, bottom-right", {{640, 360}, {1280, 720}}, {639, 359}, "down 1279,1 #-1"},
        {"wider than tall scale", {{1280, 360}, {1280, 720}}, {10, 0}, "down 10.5,719 #-1"},
    };
    PointerRecorder& area = AddRecorder();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        area.calls.clear();
        EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.window.x, c.window.y), c.scale));
        // The release ends this press so that the next case can start a new one.
        EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.window.x, c.window.y), c.scale));
        Frame();
        // ASSERT stops the test here, before calls[0] could be read from an empty list.
        ASSERT_EQ(area.calls.size(), 2u);
        EXPECT_EQ(area.calls[0], c.down);
    }
}

TEST_F(SdlInputTest, MouseMovesThePointerOnlyWhileTheLeftButtonIsDownAndItsButtonsAreKeys) {
    PointerRecorder& area = AddRecorder();
    const WindowScale scale{{640, 360}, {1280, 720}};
    // No button is down yet, so this move counts for the mouse axes but gives the pointer nothing.
    Feed(MouseMotion(10, 10, 1, 1), scale);
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 20), scale);
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 20, 20), scale);
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), scale);
    // 110,60 becomes x = 110.5 * 2 = 221 and y = 720 - 60.5 * 2 = 599, and the release is expected
    // at the same point.
    Feed(MouseMotion(110, 60, 10, 10), scale);
    Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 60), scale);
    Feed(MouseMotion(120, 70, 10, 10), scale);
    Frame();
    EXPECT_EQ(area.calls,
              (std::vector<std::string>{"down 201,619 #-1", "drag 221,599 #-1", "up 221,599 #-1"}))
        << "the right and middle buttons are no pointer; moves before and after the press go nowhere";
    EXPECT_TRUE(input_.GetButtonDown("Left Mouse")) << "left is Mouse0";
    EXPECT_TRUE(Held("Left Mouse")) << "a click within one frame holds for that frame";
    EXPECT_TRUE(Held("Right Mouse")) << "right is Mouse1";
    EXPECT_TRUE(Held("Middle")) << "middle is Mouse2";
    Frame();
    EXPECT_FALSE(Held("Left Mouse")) << "released the frame after its click";
}

TEST_F(SdlInputTest, MouseMotionIsRightAndUpPositive) {
    Feed(MouseMotion(0, 0, 5, 3));  // SDL: right and down
    Feed(MouseMotion(0, 0, 2, -7));
    Frame();
    // The x steps add up to 5 + 2 = 7. The y steps are negated, so -(3 - 7) = 4, and the shipped
    // Mouse Y scale of 0.1 turns that into 0.4.
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Raw MouseX"), 7.0f);
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Raw MouseY"), 4.0f);
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Mouse Y"), 0.4f) << "through the shipped scale";
}

// A flipped direction negates the count, so turning the wheel away is positive with natural
// scrolling too. The precise value is taken when there is one, as 0.5 beside 0 notches gives 0.5,
// and the whole notches stand in when it is zero, as 3 beside 0 gives 3.
TEST_F(SdlInputTest, WheelCountsNotchesAwayFromThePlayerWhateverTheScrollDirection) {
    struct WheelCase {
        const char* what;
        Sint32 notches;
        float precise;
        Uint32 direction;
        float expected;
    };
    const WheelCase cases[] = {
        {"away", 1, 1.0f, SDL_MOUSEWHEEL_NORMAL, 1.0f},
        {"toward, two notches", -2, -2.0f, SDL_MOUSEWHEEL_NORMAL, -2.0f},
        {"away with natural scrolling", -1, -1.0f, SDL_MOUSEWHEEL_FLIPPED, 1.0f},
        {"half a notch of a smooth wheel", 0, 0.5f, SDL_MOUSEWHEEL_NORMAL, 0.5f},
        {"whole notches only", 3, 0.0f, SDL_MOUSEWHEEL_NORMAL, 3.0f},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Feed(Wheel(c.notches, c.precise, c.direction)));
        // A wheel turn lasts one frame, so one case does not add to the next.
        Frame();
        EXPECT_FLOAT_EQ(input_.GetAxisRaw("Raw MouseWheel"), c.expected);
    }
}

struct PadAxisCase {
    std::string name;
    SDL_GameControllerAxis axis;
    Sint16 value;
    std::string raw_axis;
    float expected;
};

void PrintTo(const PadAxisCase& c, std::ostream* out) {
    *out << c.name << ": " << c.value << " -> " << c.raw_axis << " " << c.expected;
}

class SdlPadAxisTest : public SdlInputTest, public testing::WithParamInterface<PadAxisCase> {};

TEST_P(SdlPadAxisTest, PadAxisIsRightAndUpPositiveOnTheGamesScale) {
    const PadAxisCase& c = GetParam();
    EXPECT_TRUE(Feed(PadAxis(0, c.axis, c.value)));
    Frame();
    // Full deflection is 32767 one way and -32768 the other, so a single divisor misses 1 by about
    // 0.00003 at one end; the tolerance covers that.
    EXPECT_NEAR(input_.GetAxisRaw(c.raw_axis), c.expected, 1e-4f);
}

// SDL's y grows downward, so -32768 on a stick's y axis is expected as 1 and 16384 as -0.5. The
// last two rows read shipped axes, which checks that the sign is still right after the game's own
// bindings.
INSTANTIATE_TEST_SUITE_P(
    Axes, SdlPadAxisTest,
    testing::Values(
        PadAxisCase{"LeftRight", SDL_CONTROLLER_AXIS_LEFTX, 32767, "Raw PadLeftX", 1.0f},
        PadAxisCase{"LeftFullLeft", SDL_CONTROLLER_AXIS_LEFTX, -32768, "Raw PadLeftX", -1.0f},
        PadAxisCase{"LeftHalfRight", SDL_CONTROLLER_AXIS_LEFTX, 16384, "Raw PadLeftX", 0.5f},
        PadAxisCase{"LeftFullUp", SDL_CONTROLLER_AXIS_LEFTY, -32768, "Raw PadLeftY", 1.0f},
        PadAxisCase{"LeftFullDown", SDL_CONTROLLER_AXIS_LEFTY, 32767, "Raw PadLeftY", -1.0f},
        PadAxisCase{"RightHalfLeft", SDL_CONTROLLER_AXIS_RIGHTX, -16384, "Raw PadRightX", -0.5f},
        PadAxisCase{"RightHalfDown", SDL_CONTROLLER_AXIS_RIGHTY, 16384, "Raw PadRightY", -0.5f},
        PadAxisCase{"RightFullUp", SDL_CONTROLLER_AXIS_RIGHTY, -32768, "Raw PadRightY", 1.0f},
        PadAxisCase{"LeftTriggerFull", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, "Raw PadLeftTrigger", 1.0f},
        PadAxisCase{"RightTriggerHalf", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, "Raw PadRightTrigger", 0.5f},
        PadAxisCase{"StickUpMovesForward", SDL_CONTROLLER_AXIS_LEFTY, -32768, "Vertical", 1.0f},
        PadAxisCase{"StickRightLooksRight", SDL_CONTROLLER_AXIS_RIGHTX, 32767, "Joystick Look X", 1.0f}),
    CaseName());

TEST_F(SdlInputTest, PadButtonsReachTheirBindings) {
    struct PadButtonCase {
        SDL_GameControllerButton button;
        const char* binding;
    };
    const PadButtonCase cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Submit"},          {SDL_CONTROLLER_BUTTON_B, "Back Key"},
        {SDL_CONTROLLER_BUTTON_X, "Reload"},          {SDL_CONTROLLER_BUTTON_Y, "Use"},
        {SDL_CONTROLLER_BUTTON_BACK, "Back Key"},     {SDL_CONTROLLER_BUTTON_START, "Pause"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Zoom"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Fire"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Sprint"},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Crouch"},
    };
    // Each button is released before the next is pressed: B and Back share the Back Key binding,
    // so one left down would hide the other's press edge.
    for (const PadButtonCase& c : cases) {
        SCOPED_TRACE(c.binding);
        EXPECT_TRUE(Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, 0, c.button)));
        Frame();
        EXPECT_TRUE(input_.GetButtonDown(c.binding));
        EXPECT_TRUE(Feed(PadButton(SDL_CONTROLLERBUTTONUP, 0, c.button)));
        Frame();
        EXPECT_FALSE(Held(c.binding));
    }
    // The pad's direction buttons are read back through axes, where up gives 1 and left gives -1.
    Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_DPAD_UP));
    Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    Frame();
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Xbox Dpad Y"), 1.0f);
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Xbox Dpad X"), -1.0f);
    EXPECT_FALSE(Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_GUIDE)))
        << "the system's own";
}

// Press and release both arrive before the frame, yet the press must show first and the release
// one frame later. That second frame also leaves Back Key up for the last case, which uses it
// again.
TEST_F(SdlInputTest, ATapWithinOneFrameIsOnePressOfEveryDevice) {
    struct TapCase {
        const char* device;
        SDL_Event down;
        SDL_Event up;
        const char* binding;
    };
    const TapCase cases[] = {
        {"Escape", Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), "Back Key"},
        {"left mouse button", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10),
         MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10), "Left Mouse"},
        {"pad B", PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_B),
         PadButton(SDL_CONTROLLERBUTTONUP, 0, SDL_CONTROLLER_BUTTON_B), "Back Key"},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.device);
        Feed(c.down);
        Feed(c.up);
        Frame();
        EXPECT_TRUE(input_.GetButtonDown(c.binding));
        EXPECT_TRUE(Held(c.binding)) << "held for the frame of its press";
        EXPECT_FALSE(input_.GetButtonUp(c.binding));
        Frame();
        EXPECT_TRUE(input_.GetButtonUp(c.binding));
        EXPECT_FALSE(Held(c.binding));
    }
}

// Both pads press A, which is one name for the two of them, so what is held has to be kept for
// each pad. Pad 7 also has X and the left stick while pad 8 has the right stick, which lets the
// checks tell a release of one pad from a release of both.
TEST_F(SdlInputTest, RemovingAPadReleasesWhatItHeldAndLeavesTheOtherPadsAlone) {
    Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A));
    Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, 8, SDL_CONTROLLER_BUTTON_A));
    Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_X));
    Feed(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Feed(PadAxis(8, SDL_CONTROLLER_AXIS_RIGHTX, -32768));
    Frame();
    // The result is true because pad 7 held something. No added event came before it, so what a
    // pad holds is known from its button and axis events alone.
    EXPECT_TRUE(Feed(PadDevice(SDL_CONTROLLERDEVICEREMOVED, 7)));
    Frame();
    EXPECT_TRUE(Held("Submit")) << "pad 8 still holds A";
    EXPECT_FALSE(Held("Reload"));
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Raw PadLeftX"), 0.0f) << "the pulled pad's stick is back at rest";
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Raw PadRightX"), -1.0f);
    Feed(PadButton(SDL_CONTROLLERBUTTONUP, 8, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_FALSE(Held("Submit"));
}

TEST_F(SdlInputTest, APadThatCannotBeOpenedIsLoggedAndIgnored) {
    Log::Clear();
    // The index 99 is meant to have no pad behind it, so opening it fails: a line is logged and
    // the event counts as unused.
    EXPECT_FALSE(Feed(PadDevice(SDL_CONTROLLERDEVICEADDED, 99)));
    EXPECT_FALSE(Log::Lines().empty());
    EXPECT_FALSE(Feed(PadDevice(SDL_CONTROLLERDEVICEREMOVED, 99))) << "never opened, holds nothing";
}

TEST_F(SdlInputTest, LosingFocusReleasesEveryKeyButtonPointerAndStick) {
    PointerRecorder& area = AddRecorder();
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    Feed(MouseMotion(110, 100, 10, 0));
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_A));
    Feed(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Frame();
    // Without these two checks the release checks below could pass on inputs that were never down.
    ASSERT_TRUE(Held("Forward") && Held("Right Mouse") && Held("Left Mouse") && Held("Submit"));
    ASSERT_TRUE(events_.IsPointerDown(PointerEvent::kMouse) && events_.IsPointerDown(0));

    // The result is false although everything is let go, so false does not mean that an event had
    // no effect.
    EXPECT_FALSE(Feed(FocusLost())) << "the host sees window events too";
    Frame();
    for (const char* button : {"Forward", "Right Mouse", "Left Mouse", "Submit"}) {
        // The forced release shows as an ordinary up edge, just as if the player had let go.
        EXPECT_TRUE(input_.GetButtonUp(button)) << button;
    }
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Raw PadLeftX"), 0.0f);
    EXPECT_FALSE(events_.IsPointerDown(PointerEvent::kMouse));
    EXPECT_FALSE(events_.IsPointerDown(0));
    // A focus event carries no position, so each pointer goes up where it was last seen: the mouse
    // at 110.5,619.5 after its drag and the finger at 640,360 where it landed.
    EXPECT_EQ(area.calls,
              (std::vector<std::string>{"down 100.5,619.5 #-1", "drag 110.5,619.5 #-1", "down 640,360 #0",
                                        "up 110.5,619.5 #-1", "up 640,360 #0"}));

    // What SDL sends once the focus is back belongs to presses already released.
    EXPECT_FALSE(Feed(Key(SDL_KEYUP, SDL_SCANCODE_W)));
    // The left button no longer counts as down, so this move must not reach the UI as a drag.
    Feed(MouseMotion(120, 100, 10, 0));
    EXPECT_FALSE(Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 100)));
    EXPECT_FALSE(Feed(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)));
    Frame();
    EXPECT_EQ(area.calls.size(), 5u) << "nothing more reached the UI";
}

TEST_F(SdlInputTest, FingersArePointersOfTheirOwnBesideTheMouse) {
    PointerRecorder& area = AddRecorder();
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
    EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 40, 0.25f, 0.25f)));
    EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 41, 0.75f, 0.5f)));
    EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 40, 0.5f, 0.25f)));
    EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 40, 0.5f, 0.25f)));
    EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 42, 0.125f, 0.875f)));
    Frame();
    // Fractions map straight to pixels with y flipped: 0.25,0.25 becomes 0.25 * 1280 = 320 and 720
    // - 0.25 * 720 = 540. Pointers get small numbers instead of SDL's finger ids: 40 gets 0 and 41
    // gets 1, then 42 gets 0 because 40 is up while 41 still holds 1.
    EXPECT_EQ(area.calls,
              (std::vector<std::string>{"down 0.5,719.5 #-1", "down 320,540 #0", "down 960,360 #1",
                                        "drag 640,540 #0", "up 640,540 #0", "down 160,90 #0"}))
        << "a finger's id is free again once it is up";
    EXPECT_TRUE(events_.IsPointerDown(PointerEvent::kMouse)) << "fingers leave the mouse's pointer alone";
}

// SDL can send a touch a second time as a mouse event and a mouse press a second time as a touch.
// If the copies were taken, one action would reach the UI as two pointers, and a finger would also
// press Mouse0.
TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAndTouchesMadeUpFromTheMouseAreDropped) {
    PointerRecorder& area = AddRecorder();
    EXPECT_FALSE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Feed(MouseMotion(20, 20, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    Frame();
    EXPECT_TRUE(area.calls.empty());
    EXPECT_FALSE(Held("Left Mouse"));
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Raw MouseX"), 0.0f);
}

TEST_F(SdlInputTest, AMissingHalfDropsItsEventsAndTheOtherHalfStillWorks) {
    const WindowScale scale = kOneToOne;
    {
        // The test calls Handle on its own objects instead of Feed, so the fixture's sdl_ gets no
        // events and holds nothing.
        SdlInput keysOnly(&input_, nullptr);
        EXPECT_FALSE(keysOnly.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), scale));
        // The event is used for its Mouse0 half alone; the pointer half has nowhere to go, as the
        // check on events_ shows.
        EXPECT_TRUE(keysOnly.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), scale));
        Frame();
        EXPECT_TRUE(Held("Left Mouse"));
        EXPECT_FALSE(events_.IsPointerDown(PointerEvent::kMouse));
        // Lets the button go without a release event, and has to work with no EventSystem.
        keysOnly.ReleaseAll();
        Frame();
        EXPECT_FALSE(Held("Left Mouse"));
    }
    SdlInput pointersOnly(nullptr, &events_);
    EXPECT_FALSE(pointersOnly.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W), scale));
    // Motion with no button down has only the mouse axes to feed, and those are missing here.
    EXPECT_FALSE(pointersOnly.Handle(MouseMotion(0, 0, 5, 5), scale));
    // The same press now counts for its pointer half only, and Left Mouse stays up.
    EXPECT_TRUE(pointersOnly.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), scale));
    Frame();
    EXPECT_FALSE(Held("Forward"));
    EXPECT_FALSE(Held("Left Mouse"));
    EXPECT_TRUE(events_.IsPointerDown(PointerEvent::kMouse));
}

TEST(SdlInputDevicesTest, TheGamePadSubsystemStartsHeadlessOrTheReasonIsLogged) {
    Log::SetEcho(false);
    Log::Clear();
    // SDL counts how often a subsystem is started, so the final check for 0 can hold only if
    // nothing had started it before.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    {
        // Null is accepted for both halves, and the inner scope runs the destructor before the
        // last check.
        SdlInput input(nullptr, nullptr);
        // A machine may be unable to start the controller subsystem, so a logged reason passes as
        // well.
        EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 || !Log::Lines().empty());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u)
        << "the destructor quits what the constructor started";
}

}  // namespace
}  // namespace platform
