// A follower's travel: its speed along the path, its heading, and the waypoint events of each loop type.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/paths/SplineMove.h"
#include "tests/paths/PathFixture.h"

namespace platform {
namespace {

// Runs followers along short paths and checks where they are, which way they face and which
// waypoint events they call. The parameterised tests share one pattern: a case sets the loop type
// and the path's shape, RecordEvents collects waypoint indices in the fixture's list, and the list
// is compared with the expected order. Listeners have to be added before StartMove, because the
// first waypoint's event is called from inside it. Travel that repeats is compared only by its
// first events, while a single pass must match in full.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PathFixture, FollowerCoversThePathInLengthOverSpeed) {
    PathManager& path = AddPath({{0, 0, 0}, {4, 0, 6}, {-3, 0, 14}, {2, 0, 20}});
    SplineMove& follower = AddFollower(path, 4.0f);
    const double started = engine_.GetClock().GameTime();
    follower.StartMove();
    // The curve's length isn't known by hand, so the expected time comes from the path's own
    // measurement.
    const double expected = path.GetLength() / 4.0;

    Seconds(static_cast<float>(expected / 2.0));
    const auto elapsed = static_cast<float>(engine_.GetClock().GameTime() - started);
    // Distance must grow evenly with game time even though the curve bends, which a constant step
    // in the curve's own parameter would not give.
    EXPECT_NEAR(follower.GetDistance(), 4.0f * elapsed, 1e-3f);
    // The frame limit makes a follower that never finishes fail the checks below instead of
    // hanging the test.
    for (int frames = 0; follower.IsMoving() && frames < 10000; ++frames) {
        engine_.StepFrames(1);
    }
    const double took = engine_.GetClock().GameTime() - started;
    EXPECT_GE(took, expected - 1e-4);
    // The end is noticed on a frame, so the measured time may run over the exact one by less than
    // one frame step.
    EXPECT_LT(took, expected + engine_.GetFrameStep());
    EXPECT_EQ(follower.GetState(), SplineMove::State::Finished);
    ExpectNear(PositionOf(follower), {2, 0, 20}, 1e-4f);
}

TEST_F(PathFixture, FollowerTurnsAlongThePath) {
    PathManager& path = AddPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    SplineMove& follower = AddFollower(path, 5.0f);
    follower.StartMove();
    // Checked before any frame is stepped: StartMove already turns the follower along the first
    // stretch.
    ExpectNear(follower.GetTransform().Forward(), math::kRight, 1e-3f);
    Seconds(2.5f);
    // At 5 units a second it is now about 12.5 units along, so the heading is compared with the
    // path's own direction at the distance the follower reports.
    ExpectNear(follower.GetTransform().Forward(), path.GetDirectionAt(follower.GetDistance()), 1e-3f);
    EXPECT_GT(follower.GetTransform().Forward().z, 0.5f);
    // Another 50 units of travel is more than the path holds, so the follower has finished and
    // must keep the heading of the last stretch.
    Seconds(10.0f);
    ExpectNear(follower.GetTransform().Forward(), math::kForward, 1e-3f);
}

// The two switches of SplineMove that decide the heading, with the forward vector expected on a 45
// degree climb.
struct HeadingCase {
    std::string name;
    bool orientToPath;
    bool lockUpAxis;
    Vec3 forward;
};

class FollowerHeadingTest : public PathFixture, public testing::WithParamInterface<HeadingCase> {};

TEST_P(FollowerHeadingTest, OnASlope) {
    const HeadingCase& c = GetParam();
    SplineMove& follower = AddFollower(AddPath({{0, 0, 0}, {0, 10, 10}}), 5.0f);
    follower.orientToPath = c.orientToPath;
    follower.lockUpAxis = c.lockUpAxis;
    follower.StartMove();
    Seconds(0.5f);
    ExpectNear(follower.GetTransform().Forward(), c.forward, 1e-3f);
    // The switches affect only the heading: after 0.5 s at speed 5 the follower is 2.5 units along
    // the slope, so y is about 1.8 in every case.
    EXPECT_GT(PositionOf(follower).y, 1.0f);
}

// The slope rises straight ahead along +z. Facing it freely tilts forward to (0, 0.71, 0.71), and
// locking the up axis drops the y part, leaving plain forward. The untouched follower also faces
// forward, but because it was never turned.
INSTANTIATE_TEST_SUITE_P(Headings, FollowerHeadingTest,
                         testing::Values(HeadingCase{"Free", true, false, math::Normalized({0, 1, 1})},
                                         HeadingCase{"UpLocked", true, true, math::kForward},
                                         HeadingCase{"NotTurned", false, false, math::kForward}),
                         CaseName());

struct PassCase {
    std::string name;
    bool closed;
    SplineMove::LoopType loop;
    float speed;
    std::vector<int> first;  // the first events called, or all of them for LoopType::None
};

class WaypointPassTest : public PathFixture, public testing::WithParamInterface<PassCase> {};

TEST_P(WaypointPassTest, CallsEachWaypointOncePerPass) {
    const PassCase& c = GetParam();
    std::vector<Vec3> waypoints =
        c.closed ? std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}} : StraightLine();
    SplineMove& follower = AddFollower(AddPath(waypoints, c.closed), c.speed);
    follower.loopType = c.loop;
    // A reference to the fixture's list, so it keeps filling while the follower travels.
    const std::vector<int>& reached = RecordEvents(follower, 3);
    follower.StartMove();
    EXPECT_EQ(reached, std::vector<int>{0}) << "the first waypoint is reached on start";
    // At speed 10 this is 200 units, over six passes of the 30-unit line. How many events that
    // gives depends on the path's length, which is why repeating loops are compared by their
    // beginning.
    Seconds(20.0f);

    if (c.loop == SplineMove::LoopType::None) {
        EXPECT_EQ(reached, c.first);
        EXPECT_EQ(follower.GetState(), SplineMove::State::Finished);
        // On a closed path the last event is the closing point, so the current waypoint reads 0
        // again and not 3.
        EXPECT_EQ(follower.GetCurrentWaypoint(), c.first.back());
    } else {
        ASSERT_GE(reached.size(), c.first.size());
        EXPECT_EQ(std::vector<int>(reached.begin(), reached.begin() + static_cast<long>(c.first.size())),
                  c.first);
        EXPECT_TRUE(follower.IsMoving());
    }
}

using Loop = SplineMove::LoopType;
// At speed 1e5 the 30 units take 0.3 ms, so one frame must call the events it passes in order and
// skip none. An open loop jumps, so its end and start are both called: 2, 0. A closed loop ends
// where it begins, so that shared point is called once per pass: 2, 0, 1. A closed ping-pong turns
// at the closing point and comes back through 2: 0, 1, 2, 0, 2, 1, 0.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, WaypointPassTest,
    testing::Values(PassCase{"OpenOnce", false, Loop::None, 10.0f, {0, 1, 2}},
                    PassCase{"OpenOnceInOneFrame", false, Loop::None, 1e5f, {0, 1, 2}},
                    PassCase{"OpenLoop", false, Loop::Loop, 10.0f, {0, 1, 2, 0, 1, 2, 0, 1, 2}},
                    PassCase{"OpenPingPong", false, Loop::PingPong, 10.0f, {0, 1, 2, 1, 0, 1, 2, 1, 0}},
                    PassCase{"ClosedOnce", true, Loop::None, 10.0f, {0, 1, 2, 0}},
                    PassCase{"ClosedLoop", true, Loop::Loop, 10.0f, {0, 1, 2, 0, 1, 2, 0, 1}},
                    PassCase{"ClosedPingPong", true, Loop::PingPong, 10.0f, {0, 1, 2, 0, 2, 1, 0, 1, 2}}),
    CaseName());

// An event of the waypoint that ends a pass (the end, a turn, the closing point) pauses the follower; once
// resumed it carries on as the pass end decides. `pauseAt` counts the events called, from 1.
struct EndPauseCase {
    std::string name;
    bool closed;
    SplineMove::LoopType loop;
    std::size_t pauseAt;
    bool timed;              // a 1 s pause; otherwise a pause until Resume, 2 s later
    std::vector<int> first;  // the first events called, or all of them for LoopType::None
};

// GoogleTest finds this overload through the parameter's namespace and uses it to print a case by
// name; without it, it would fall back to dumping the struct's bytes.
void PrintTo(const EndPauseCase& c, std::ostream* out) {
    *out << c.name;
}

class PauseAtPassEndTest : public PathFixture, public testing::WithParamInterface<EndPauseCase> {};

TEST_P(PauseAtPassEndTest, CarriesOnWhenResumed) {
    const EndPauseCase& c = GetParam();
    std::vector<Vec3> waypoints =
        c.closed ? std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}} : StraightLine();
    SplineMove& follower = AddFollower(AddPath(waypoints, c.closed), 10.0f);
    follower.loopType = c.loop;
    const std::vector<int>& reached = RecordEvents(follower, 3);
    // These listeners must be added after RecordEvents has added its own. They run second, so the
    // list already includes the event being called when its size is compared.
    for (int i = 0; i < 3; ++i) {
        follower.events.At(static_cast<std::size_t>(i)).AddListener([&, i] {
            // Equality makes the pause happen once. With "at least", every later event would pause
            // the follower again and it could never carry on.
            if (reached.size() == c.pauseAt) {
                follower.Pause(c.timed ? 1.0f : 0.0f);
            }
        });
    }
    follower.StartMove();
    // Stops stepping as soon as the chosen event has been called, so the checks below start close
    // to the beginning of the pause.
    for (int frames = 0; reached.size() < c.pauseAt && frames < 10000; ++frames) {
        engine_.StepFrames(1);
    }
    ASSERT_TRUE(follower.IsPaused());
    const Vec3 held = PositionOf(follower);
    // Half of the 1 s pause in the timed cases; in the others, longer than the timed pause would
    // last, to show that nothing ends it but Resume.
    Seconds(c.timed ? 0.5f : 2.0f);
    EXPECT_TRUE(follower.IsPaused());
    EXPECT_EQ(PositionOf(follower), held);

    if (!c.timed) {
        follower.Resume();
    }
    Seconds(20.0f);
    if (c.loop == SplineMove::LoopType::None) {
        EXPECT_EQ(reached, c.first);
        EXPECT_EQ(follower.GetState(), SplineMove::State::Finished);
        // The follower was already at the end when it paused, so resuming only finishes the pass
        // and must not move it.
        EXPECT_EQ(PositionOf(follower), held);
    } else {
        ASSERT_GE(reached.size(), c.first.size());
        EXPECT_EQ(std::vector<int>(reached.begin(), reached.begin() + static_cast<long>(c.first.size())),
                  c.first);
        EXPECT_TRUE(follower.IsMoving());
    }
}

// pauseAt selects the event that ends a pass. In an open loop, 3 is the far end, and the start's
// event follows only after the jump. In PingPongNearTurn, 5 is the return to waypoint 0 after 0,
// 1, 2, 1, 0. On closed paths, 4 is the closing point. After the pause the order must go on with
// neither a repeat nor a gap at that point.
INSTANTIATE_TEST_SUITE_P(
    PassEnds, PauseAtPassEndTest,
    testing::Values(EndPauseCase{"OpenEndTimed", false, Loop::None, 3, true, {0, 1, 2}},
                    EndPauseCase{"OpenEndUntilResumed", false, Loop::None, 3, false, {0, 1, 2}},
                    EndPauseCase{"OpenLoopEnd", false, Loop::Loop, 3, true, {0, 1, 2, 0, 1, 2, 0}},
                    EndPauseCase{"PingPongFarTurn", false, Loop::PingPong, 3, false, {0, 1, 2, 1, 0, 1}},
                    EndPauseCase{"PingPongNearTurn", false, Loop::PingPong, 5, true, {0, 1, 2, 1, 0, 1, 2}},
                    EndPauseCase{"ClosedEnd", true, Loop::None, 4, false, {0, 1, 2, 0}},
                    EndPauseCase{"ClosedLoopClosingPoint", true, Loop::Loop, 4, true, {0, 1, 2, 0, 1, 2, 0}},
                    EndPauseCase{
                        "ClosedPingPongTurn", true, Loop::PingPong, 4, false, {0, 1, 2, 0, 2, 1, 0}}),
    CaseName());

TEST_F(PathFixture, OpenLoopJumpsBackToTheStart) {
    SplineMove& follower = AddFollower(AddPath(StraightLine()), 10.0f);
    follower.loopType = SplineMove::LoopType::Loop;
    follower.StartMove();
    Seconds(3.5f);
    // 35 units of travel minus one pass of 30 leaves z = 5: the distance left over at the end is
    // carried into the next pass, and the way back takes no time. The tolerance equals 0.02 s of
    // travel.
    EXPECT_NEAR(PositionOf(follower).z, 5.0f, 0.2f);
}

}  // namespace
}  // namespace platform
