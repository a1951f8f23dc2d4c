/*
 * Checks when key events show up as button state and how unknown names are treated. A key call
 * takes effect at the next Frame, which turns it into held, pressed and released flags; Read
 * gathers the three through the static Input calls. They are compared together because an edge and
 * the held state can be set in the same frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "tests/input/InputFixture.h"

namespace platform {
namespace {

using InputSystemTest = InputFixture;

// The defaulted comparison lets one EXPECT_EQ check all three flags.
struct ButtonRead {
    bool held;
    bool pressed;
    bool released;
    bool operator==(const ButtonRead&) const = default;
};

ButtonRead Read(std::string_view name) {
    return {Input::GetButton(name), Input::GetButtonDown(name), Input::GetButtonUp(name)};
}

void PrintTo(const ButtonRead& read, std::ostream* out) {
    *out << "held " << read.held << " pressed " << read.pressed << " released " << read.released;
}

// Counts instead of just finding, so that a message logged twice can be told from one logged once.
int LinesContaining(std::string_view text) {
    const auto lines = Log::Lines();
    return static_cast<int>(std::ranges::count_if(
        lines, [text](const LogLine& line) { return line.text.find(text) != std::string::npos; }));
}

TEST_F(InputSystemTest, EdgesLastExactlyOneFrameAndStateChangesOnlyAtTheFrame) {
    input_.KeyDown("Mouse0");
    EXPECT_EQ(Read("Fire"), (ButtonRead{false, false, false})) << "nothing shows before the frame";
    Frame();
    EXPECT_EQ(Read("Fire"), (ButtonRead{true, true, false}));
    Frame();
    EXPECT_EQ(Read("Fire"), (ButtonRead{true, false, false}));
    input_.KeyUp("Mouse0");
    Frame();
    EXPECT_EQ(Read("Fire"), (ButtonRead{false, false, true}));
    Frame();
    EXPECT_EQ(Read("Fire"), (ButtonRead{false, false, false}));
}

// The release waits for the next frame; if both were applied at once, a tap shorter than a frame
// would be lost.
TEST_F(InputSystemTest, TapBetweenTwoFramesIsOnePressHeldForAFrameAndReleasedTheNext) {
    input_.KeyDown("R");
    input_.KeyUp("R");
    Frame();
    EXPECT_EQ(Read("Reload"), (ButtonRead{true, true, false}));
    Frame();
    EXPECT_EQ(Read("Reload"), (ButtonRead{false, false, true}));
    Frame();
    EXPECT_EQ(Read("Reload"), (ButtonRead{false, false, false}));
}

TEST_F(InputSystemTest, TapsOnTwoFramesInARowAreTwoPresses) {
    for (int tap = 0; tap < 2; ++tap) {
        input_.KeyDown("Mouse0");
        input_.KeyUp("Mouse0");
        Frame();
        // The second press arrives together with the first tap's delayed release, so all three
        // flags are set on that frame.
        EXPECT_EQ(Read("Fire"), (ButtonRead{true, true, tap == 1})) << "tap " << tap;
    }
    Frame();
    EXPECT_EQ(Read("Fire"), (ButtonRead{false, false, true}));
}

TEST_F(InputSystemTest, ReleaseAndPressAgainWithinAFrameKeepsTheButtonHeld) {
    input_.KeyDown("R");
    Frame();
    input_.KeyUp("R");
    input_.KeyDown("R");
    Frame();
    // The button reads as held on both frames, yet the release and the new press in between still
    // show as edges.
    EXPECT_EQ(Read("Reload"), (ButtonRead{true, true, true}));
    Frame();
    EXPECT_EQ(Read("Reload"), (ButtonRead{true, false, false}));
}

TEST_F(InputSystemTest, ButtonIsHeldWhileAnyOfItsKeysIsDownAndRepeatsChangeNothing) {
    input_.KeyDown("Mouse0");
    Frame();
    input_.KeyDown("LeftControl");
    input_.KeyDown("Mouse0");  // a keyboard's repeat
    input_.KeyUp("Mouse0");
    Frame();
    // Mouse0 went down twice but one KeyUp lets it go, because repeats are not counted.
    // LeftControl keeps the button held, so no edge shows.
    EXPECT_EQ(Read("Fire"), (ButtonRead{true, false, false}));
    input_.KeyUp("LeftControl");
    Frame();
    EXPECT_EQ(Read("Fire"), (ButtonRead{false, false, true}));
}

TEST_F(InputSystemTest, UnknownLogicalNamesReadAsNeutralAndAreLoggedOnce) {
    Frame();
    // Six button reads through two different calls still give one line, so the limit goes by name
    // and not by call.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetButton("Fier"));
        EXPECT_FALSE(Input::GetButtonDown("Fier"));
        EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.0f);
    }
    EXPECT_EQ(LinesContaining("no button named \"Fier\""), 1);
    EXPECT_EQ(LinesContaining("no axis named \"Mouse Z\""), 1);
}

TEST_F(InputSystemTest, UnknownPhysicalNamesAreRefusedAndLogged) {
    EXPECT_FALSE(input_.KeyDown("Mouse7"));
    EXPECT_FALSE(input_.SetDeviceAxis("PadMiddleX", 1.0f));
    EXPECT_TRUE(Log::Contains("input: unknown physical key \"Mouse7\"; ignored"));
    EXPECT_TRUE(Log::Contains("input: unknown physical device axis \"PadMiddleX\"; ignored"));
}

// A plain TEST builds no InputSystem, so the static calls have nothing to ask and must give false
// and 0.
TEST(InputWithoutSystemTest, EverythingReadsAsNeutral) {
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace platform
