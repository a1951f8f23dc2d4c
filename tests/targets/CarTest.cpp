// The getaway car of the content template on a fixture road: wheels, tyre hits through real ray casts,
// the after-crash sequences, the stop and the escape.
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animation.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "targets/BurstTire.h"
#include "targets/SimpleVehicle.h"
#include "tests/targets/VehicleAndSetPieceFixture.h"

namespace platform {
namespace {

// Names of the objects directly under "Car". They serve as the last part of a path and as the name
// ShootAt returns for a struck wheel.
constexpr const char* kWheels[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};

// Counts three class-wide events while a scene runs, so that a test can tell an event raised once
// from one raised twice or not at all. Tests load a scene, let it run, shoot a tyre or kill the
// driver, then check the counters and the scene's objects. The connections are members, so the
// handlers, which capture this fixture, are detached before its base classes are torn down.
class CarTest : public VehicleAndSetPieceFixture {
protected:
    CarTest() {
        connections_.emplace_back(BurstTire::OnEnemyCarAccident.Add([this] { ++accidents_; }));
        connections_.emplace_back(SimpleVehicle::OnEnemyCarEscaped.Add([this] { ++escapes_; }));
        // The object passed with the event is ignored, so the escape of whichever character raises
        // it is counted.
        connections_.emplace_back(
            CharacterBehaviour::OnCharacterEscaped.Add([this](SceneObject*) { ++criminalEscapes_; }));
    }

    // What the rifle does with a shot: a ray from the car's side (the road runs along +z) at the height of
    // the tyres, toward the wheel named `wheel`; a BurstTire struck gets HitTire. Returns the name of the
    // object struck, or "".
    std::string ShootAt(const std::string& wheel) {
        const Vec3 target = Find("Car/" + wheel).GetTransform().GetPosition() + Vec3(0.0f, -0.15f, 0.0f);
        // A left wheel is shot toward +x and a right wheel toward -x. The ray starts 20 units
        // before the target and is 40 long, so it also reaches 20 units beyond it.
        const Vec3 across(wheel.find("Right") != std::string::npos ? -1.0f : 1.0f, 0.0f, 0.0f);
        RaycastHit hit;
        if (!Physics::Raycast(target - across * 20.0f, across, 40.0f, Physics::kAllLayers, &hit)) {
            return "";
        }
        // The name is returned whether or not the object is a tyre, so a shot blocked by something
        // else shows up in the caller's check as the wrong name.
        if (auto* tyre = hit.object->GetComponent<BurstTire>()) {
            tyre->HitTire();
        }
        return hit.object->GetName();
    }

    BurstTire& Tyre(const std::string& wheel) { return Get<BurstTire>("Car/" + wheel); }
    SplineMove& CarMover() { return Get<SplineMove>("Car"); }
    CharacterBehaviour& Driver() { return Get<CharacterBehaviour>("Car/Body/DriverSeat/Driver"); }

    int accidents_ = 0;
    int escapes_ = 0;
    int criminalEscapes_ = 0;
    std::vector<ScopedConnection> connections_;
};

TEST_F(CarTest, TyreHitStopsTheCarPlaysItsCrashAndReportsTheAccidentOnce) {
    LoadScene("CarChase");
    Seconds(1.0f);
    ASSERT_TRUE(CarMover().IsMoving());

    EXPECT_EQ(ShootAt("WheelFrontLeft"), "WheelFrontLeft");
    EXPECT_EQ(CarMover().GetState(), SplineMove::State::Stopped);
    EXPECT_TRUE(Get<Animation>("Car").IsPlaying("CarCrashLeft"));
    EXPECT_EQ(accidents_, 1);
    EXPECT_FALSE(Get<SimpleVehicle>("Car").isActive);
    // One hit switches off the colliders of all four wheels, not just the struck one. The second
    // shot below depends on this.
    for (const char* wheel : kWheels) {
        EXPECT_FALSE(Get<BoxCollider>(std::string("Car/") + wheel).IsEnabled()) << wheel;
    }

    // An empty name means the ray met nothing along its whole length, neither the near wheel nor
    // one on the far side.
    EXPECT_EQ(ShootAt("WheelRearLeft"), "") << "the wheel colliders are off: no second tyre hit";
    // The whole road takes 8 s (80 units at 10 a second), so after these 10 s a car still driving
    // would have escaped.
    Seconds(10.0f);
    EXPECT_EQ(accidents_, 1);
    EXPECT_EQ(escapes_, 0) << "a crashed car never reaches the end of its road";
    EXPECT_FALSE(Find("Gang").IsActiveSelf()) << "no gang without isGang";
}

TEST_F(CarTest, WithIsGangTheDriverMakesWayForTheGangTwoSecondsAfterTheCrash) {
    LoadScene("CarChase");
    // The flag belongs to a single tyre, so it is set on the wheel about to be shot.
    Tyre("WheelRearRight").isGang = true;
    Seconds(0.5f);
    ASSERT_EQ(ShootAt("WheelRearRight"), "WheelRearRight");
    EXPECT_TRUE(Get<Animation>("Car").IsPlaying("CarCrashRight"));
    // ShootAt steps no frames, so the time read here is still that of the hit, and the delays
    // below are measured from it.
    const double hit = Now();

    // The checks sit 0.05 s either side of the 2 s mark, which pins the delay closely while
    // leaving room for the length of a frame.
    RunUntil(hit, 1.95f);
    EXPECT_TRUE(Driver().GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Find("Gang").IsActiveSelf());
    RunUntil(hit, 2.05f);
    EXPECT_FALSE(Driver().GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(Find("Gang").IsActiveSelf());
    EXPECT_EQ(accidents_, 0) << "the gang fights on: the crash alone wins nothing";
}

TEST_F(CarTest, WithIsCharacterEscapedTheCriminalGetsOutFiveSecondsLaterAndRunsForIt) {
    LoadScene("CarChase");
    Tyre("WheelFrontLeft").isCharacterEscaped = true;
    Tyre("WheelFrontLeft").isGang = true;  // the escape wins over the gang
    Seconds(0.5f);
    ASSERT_EQ(ShootAt("WheelFrontLeft"), "WheelFrontLeft");
    const double hit = Now();
    Animation& door = Get<Animation>("Car/Body/DoorFrontLeft");

    RunUntil(hit, 4.95f);
    EXPECT_FALSE(door.IsPlaying("CriminalCarDoorOpenAnim"));
    EXPECT_FALSE(Driver().isAlerted);
    RunUntil(hit, 5.05f);
    EXPECT_TRUE(door.IsPlaying("CriminalCarDoorOpenAnim"));
    EXPECT_TRUE(Driver().isAlerted);
    EXPECT_EQ(Driver().CurrentAnimState(), CharacterAnimEnum::ExitCar);

    // Five seconds to get out plus one before running makes 6 s, so by 6.2 s he is on his way.
    RunUntil(hit, 6.2f);  // his timeBeforeRun is 1 s
    EXPECT_TRUE(Driver().isRunning);
    EXPECT_TRUE(FollowerOf(Driver()).IsMoving());
    // The run takes 6.3 / 6 = 1.05 s from about 6 s, so he is done shortly after 7 s and the rest
    // is slack.
    RunUntil(hit, 9.0f);  // 6.3 units at 6 a second
    EXPECT_EQ(criminalEscapes_, 1) << "his escape is the character's own event";
    EXPECT_EQ(accidents_, 0);
    // The gang sequence would have hidden the driver and shown the gang 2 s after the hit. Both
    // being unchanged at 9 s shows that it did not run, although isGang was set.
    EXPECT_TRUE(Find("Car/Body/DriverSeat/Driver").IsActiveSelf());
    EXPECT_FALSE(Find("Gang").IsActiveSelf());
}

TEST_F(CarTest, ACarThatReachesTheEndOfItsRoadEscapesOnce) {
    LoadScene("CarChase");
    // The road's end comes at 8 s, so the checks at 7.5 s and 8.5 s bracket it. The further 3 s
    // would reveal an escape reported again.
    Seconds(7.5f);
    EXPECT_EQ(escapes_, 0);
    Seconds(1.0f);  // 80 units at 10 a second
    EXPECT_EQ(escapes_, 1);
    Seconds(3.0f);
    EXPECT_EQ(escapes_, 1);
    EXPECT_EQ(accidents_, 0);
}

TEST_F(CarTest, ACarStoppedOnItsRoadLetsItsPassengerOutAndNeverEscapes) {
    LoadScene("CarStop");
    Seconds(2.5f);  // the stop is 20 units on
    EXPECT_EQ(CarMover().GetState(), SplineMove::State::Stopped);
    EXPECT_FALSE(Get<SimpleVehicle>("Car").isActive);
    SceneObject& passenger = Find("Passenger");
    EXPECT_TRUE(passenger.IsActiveSelf());
    EXPECT_EQ(passenger.GetComponent<CharacterBehaviour>()->CurrentAnimState(),
              CharacterAnimEnum::unarmed_idle_01)
        << "started";
    Seconds(1.0f);
    EXPECT_TRUE(passenger.GetComponent<SplineMove>()->IsMoving()) << "walks off after its idle wait";

    // Sampled after the car has stopped. The later comparison is exact, with no tolerance for even
    // a slight turn.
    const Quat wheel = Find("Car/WheelFrontLeft").GetTransform().GetLocalRotation();
    Seconds(6.0f);
    EXPECT_EQ(escapes_, 0);
    EXPECT_EQ(Find("Car/WheelFrontLeft").GetTransform().GetLocalRotation(), wheel)
        << "the wheels stand still";
}

TEST_F(CarTest, ACrashClipTheCarLacksIsReportedAndTheCrashStillCounts) {
    LoadScene("CarChase");
    // Replaces the clip's name with one the car's animation does not hold. The missing clip must
    // cost only the animation: the car still stops and the accident is still reported.
    Tyre("WheelFrontRight").nameOfAnim = "CarCrashSideways";
    Seconds(0.5f);
    ASSERT_EQ(ShootAt("WheelFrontRight"), "WheelFrontRight");
    EXPECT_TRUE(
        Log::Contains("BurstTire on 'Car/WheelFrontRight': the crash clip 'CarCrashSideways' is not held "
                      "by its animation_; the car stops without it"));
    EXPECT_EQ(CarMover().GetState(), SplineMove::State::Stopped);
    EXPECT_EQ(accidents_, 1);
}

// The template's driver seat holds a driver whose death brakes the car (its default clip) and stops it.
TEST_F(CarTest, TheDriversDeathBrakesAndStopsTheCar) {
    LoadScene("CarChase");
    Seconds(1.0f);
    Kill(Driver());
    EXPECT_EQ(CarMover().GetState(), SplineMove::State::Stopped);
    EXPECT_TRUE(Get<Animation>("Car").IsPlaying("CarBrake"));
    EXPECT_FALSE(Get<SimpleVehicle>("Car").isActive);
    // With the first second this makes 10 s, past the 8 s the full road takes, so a car that had
    // kept going would have been counted.
    Seconds(9.0f);
    EXPECT_EQ(escapes_, 0);
}

// The wheels turn about their own x axis by the follower's speed × 100 degrees a second, backwards.
TEST_F(CarTest, WheelsTurnWithThePathSpeedAndStandStillAtSpeedZero) {
    LoadScene("CarChase");
    // Speed 10 comes first, so the wheel has already been turned when speed 0 is tried. Standing
    // still then means keeping that rotation, not returning to the starting one.
    for (const float speed : {10.0f, 0.0f}) {
        CarMover().ChangeSpeed(speed);
        Transform& wheel = Find("Car/WheelRearLeft").GetTransform();
        const Quat before = wheel.GetLocalRotation();
        engine_.StepFrames(1);
        // The delta is read after the step, so it is the length of the frame that turned the
        // wheel. Multiplying on the right turns about the wheel's own axis. At speed 10 the rate
        // is 1000 degrees a second, so a 0.02 s frame would give -20 degrees.
        const Quat turned = before * math::AngleAxis(-(Time::Delta() * speed * 100.0f), math::kRight);
        EXPECT_LT(math::Angle(wheel.GetLocalRotation(), turned), 0.01f) << "speed " << speed;
        // The angle check above allows for rounding. At speed zero the rotation must be exactly
        // what it was.
        if (speed == 0.0f) {
            EXPECT_EQ(wheel.GetLocalRotation(), before);
        }
    }
}

}  // namespace
}  // namespace platform
