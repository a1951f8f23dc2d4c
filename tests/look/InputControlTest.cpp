// The input control's flags: the shipped bindings, the HUD buttons, the sticks' dead zone and the pad
// latches.
#include <gtest/gtest.h>

#include <string>

#include "input/InputControl.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/FPSPlayer.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::Vec2;

// Feeds keys, pad axes and HUD button calls to an InputControl that sits beside an FPSPlayer, then
// reads its public flags. Input goes in through `input_` or through ButtonDown and ButtonUp, and
// the following Frame turns it into flags, so a test steps a frame between giving input and
// checking it. The constructor already runs one frame, so the components have started before the
// first input. How long a flag lasts depends on its source: a fire key counts for one frame, a HUD
// button for as long as it is down.
class InputControlTest : public platform::EngineFixture {
protected:
    InputControlTest() {
        player_.AddComponent<platform::FPSPlayer>();
        control_ = &player_.AddComponent<InputControl>();
        Frame();
    }

    void Frame() { engine_.StepFrames(1); }
    // The tag doubles as the object's name; the tag is what the control goes by.
    platform::SceneObject& Button(const char* tag) {
        platform::SceneObject& button = scene().CreateObject(tag);
        button.SetTag(tag);
        return button;
    }

    platform::InputSystem input_{engine_};
    platform::SceneObject& player_ = scene().CreateObject("Player");
    InputControl* control_ = nullptr;
};

// A key or pad input of the shipped bindings and the flag it must set on the frame it goes down.
struct BindingCase {
    const char* name;
    const char* key;  // a key or pad button, or an absolute pad axis pushed to 1
    // A pointer to member, so one test body can check a different flag in each row.
    bool InputControl::*flag;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BindingCase; without it a failure prints the raw bytes of the struct.
void PrintTo(const BindingCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InputBindingTest : public InputControlTest, public testing::WithParamInterface<BindingCase> {};

TEST_P(InputBindingTest, SetsItsFlag) {
    const BindingCase& c = GetParam();
    const std::string key = c.key;
    // The trigger is an analogue axis and has to be pushed to 1; the other rows are plain buttons
    // that go down.
    if (key.starts_with("PadRightTrigger")) {
        input_.SetDeviceAxis(key, 1.0f);
    } else {
        input_.KeyDown(key);
    }
    Frame();
    EXPECT_TRUE(control_->*c.flag) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, InputBindingTest,
    testing::Values(BindingCase{"SpaceFires", "Space", &InputControl::fireHold},
                    BindingCase{"LeftControlFires", "LeftControl", &InputControl::fireHold},
                    BindingCase{"RightTriggerFires", "PadRightTrigger", &InputControl::fireHold},
                    BindingCase{"RReloads", "R", &InputControl::reloadPress},
                    BindingCase{"PadXReloads", "PadX", &InputControl::reloadPress},
                    BindingCase{"PauseKey", "P", &InputControl::pausePress},
                    BindingCase{"ForwardKey", "W", &InputControl::forwardHold},
                    BindingCase{"BulletTimeKey", "B", &InputControl::bulletTimePress},
                    BindingCase{"SelectFirstRifle", "1", &InputControl::selectWeap1Press}),
    platform::CaseName());

TEST_F(InputControlTest, HudButtonsActAsHeldButtonsByTag) {
    platform::SceneObject& fire = Button("FireButton");
    platform::SceneObject& reload = Button("ReloadButton");
    platform::SceneObject& zoom = Button("ZoomButton");
    // Its tag stands for none of the three actions. It is pressed with the others to show that
    // such a button does not disturb them.
    platform::SceneObject& other = Button("Untagged");

    control_->ButtonDown(&fire);
    control_->ButtonDown(&reload);
    control_->ButtonDown(&zoom);
    control_->ButtonDown(&other);
    // Several frames, because a HUD button is a held state: even reloadPress stays set until
    // ButtonUp.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_TRUE(control_->fireHold);
        EXPECT_TRUE(control_->reloadPress);
        EXPECT_TRUE(control_->zoomHold);
    }
    control_->ButtonUp(&fire);
    control_->ButtonUp(&reload);
    control_->ButtonUp(&zoom);
    Frame();
    EXPECT_FALSE(control_->fireHold);
    EXPECT_FALSE(control_->reloadPress);
    EXPECT_FALSE(control_->zoomHold);
    control_->ButtonDown(nullptr);  // a button destroyed on the way is no button
}

TEST_F(InputControlTest, HudTapBetweenTwoUpdatesStillFiresAndReloadsOnce) {
    platform::SceneObject& fire = Button("FireButton");
    platform::SceneObject& reload = Button("ReloadButton");
    control_->ButtonDown(&fire);
    // Down and up both come before the update, so the button is already released when the control
    // looks. The tap has to be remembered for one update and then forgotten, which the second
    // Frame checks.
    control_->ButtonUp(&fire);
    control_->ButtonDown(&reload);
    control_->ButtonUp(&reload);
    Frame();
    EXPECT_TRUE(control_->fireHold);
    EXPECT_TRUE(control_->reloadPress);
    Frame();
    EXPECT_FALSE(control_->fireHold);
    EXPECT_FALSE(control_->reloadPress);
}

TEST_F(InputControlTest, KeyboardFireHoldsOnlyOnThePressedFrame) {
    input_.KeyDown("LeftControl");
    Frame();
    EXPECT_TRUE(control_->fireHold);
    // The key is never released, so the flag drops because the press is no longer new.
    Frame();
    EXPECT_FALSE(control_->fireHold);
}

TEST_F(InputControlTest, RestartingLevelClearsFireAndFreezesTheRest) {
    input_.KeyDown("W");
    Frame();
    // Fire is held on the HUD as well, to show that a restart overrides it.
    control_->fireHoldUI = true;
    player_.GetComponent<platform::FPSPlayer>()->restarting = true;
    // The key goes up before the next update, but a restarting level does not read it, so
    // forwardHold keeps the value from the first frame.
    input_.KeyUp("W");
    Frame();
    EXPECT_FALSE(control_->fireHold);
    EXPECT_TRUE(control_->forwardHold) << "other values keep their last state";
}

TEST_F(InputControlTest, OppositeDirectionButtonsCancelAndTheStickStillAdds) {
    input_.KeyDown("A");
    input_.KeyDown("D");
    input_.SetDeviceAxis("PadLeftX", 1.0f);
    Frame();
    // A and D give -1 and +1, which add up to 0, so moveX comes from the stick alone. Once A is
    // up, 1 from the button and 1 from the stick make 2, clamped to 1.
    EXPECT_EQ(control_->moveXButton, 0.0f);
    EXPECT_FLOAT_EQ(control_->moveX, 1.0f);
    input_.KeyUp("A");
    Frame();
    EXPECT_FLOAT_EQ(control_->moveX, 1.0f) << "button and stick together are clamped";
}

struct DeadzoneCase {
    const char* name;
    Vec2 stick;
    // Expected length of the result, not of the stick.
    float length;
};

void PrintTo(const DeadzoneCase& c, std::ostream* out) {
    *out << c.name;
}

class DeadzoneTest : public testing::TestWithParam<DeadzoneCase> {};

TEST_P(DeadzoneTest, RescalesFromTheEdgeToFullDeflection) {
    const DeadzoneCase& c = GetParam();
    // The result's length is (length - 0.15) / 0.85, and 0 inside the zone: 0.575 gives 0.425 /
    // 0.85 = 0.5. The zone applies to the length of the stick vector, not to each axis. Done per
    // axis, the full diagonal would come out at about 0.93 instead of 1.
    const Vec2 out = InputControl::ApplyDeadzone(c.stick, 0.15f);
    EXPECT_NEAR(glm::length(out), c.length, 1e-5f);
    // A zero vector has no direction, and normalising it would divide by zero.
    if (c.length > 0.0f) {
        EXPECT_NEAR(glm::dot(glm::normalize(out), glm::normalize(c.stick)), 1.0f, 1e-5f)
            << "keeps its direction";
    }
}

INSTANTIATE_TEST_SUITE_P(Sticks, DeadzoneTest,
                         testing::Values(DeadzoneCase{"Centred", {0.0f, 0.0f}, 0.0f},
                                         DeadzoneCase{"InsideTheDeadZone", {0.1f, 0.0f}, 0.0f},
                                         DeadzoneCase{"Halfway", {0.0f, -0.575f}, 0.5f},
                                         DeadzoneCase{"FullDiagonal", {0.70710678f, 0.70710678f}, 1.0f}),
                         platform::CaseName());

TEST_F(InputControlTest, PadDirectionPressesLastOneFrameAndLatchAgainAfterRelease) {
    input_.KeyDown("PadDpadRight");
    Frame();
    EXPECT_TRUE(control_->xboxDpadRightHold);
    EXPECT_TRUE(control_->xboxDpadRightPress);
    Frame();
    EXPECT_TRUE(control_->xboxDpadRightHold);
    EXPECT_FALSE(control_->xboxDpadRightPress);
    input_.KeyUp("PadDpadRight");
    // Right goes up and left goes down before the same update, so the control sees no centred
    // frame between them. Left must still count as a new press.
    input_.KeyDown("PadDpadLeft");
    Frame();
    EXPECT_FALSE(control_->xboxDpadRightHold);
    EXPECT_TRUE(control_->xboxDpadLeftPress);
    input_.KeyUp("PadDpadLeft");
    Frame();
    EXPECT_FALSE(control_->xboxDpadLeftHold || control_->xboxDpadLeftPress);
    input_.KeyDown("PadDpadRight");
    Frame();
    EXPECT_TRUE(control_->xboxDpadRightPress) << "a new press after the release";
}

}  // namespace
