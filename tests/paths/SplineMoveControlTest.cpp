// The follower's operations: pauses with and without a time limit, stop, resume, speed, start and enabling.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/paths/SplineMove.h"
#include "tests/paths/PathFixture.h"

namespace platform {
namespace {

// A follower at speed 2 along the straight 30-unit line, started at once.
class FollowerControlTest : public PathFixture {
protected:
    // Members are initialised in the order they are declared, so path_ must stay above follower_,
    // whose initialiser uses it.
    FollowerControlTest() : path_(AddPath(StraightLine())), follower_(AddFollower(path_, 2.0f)) {
        follower_.StartMove();
    }

    // The line runs along +z from the origin, so z is also the distance travelled.
    float Z() const { return PositionOf(follower_).z; }

    PathManager& path_;
    SplineMove& follower_;
};

// For tests that work out the distance from game time read off the clock. Those that rely on the
// nominal seconds passed to Seconds allow 0.05 instead.
constexpr float kNear = 1e-3f;

TEST_F(FollowerControlTest, PauseWithoutTimeLimitWaitsForResume) {
    Seconds(1.0f);
    const float held = Z();
    follower_.Pause(0.0f);
    Seconds(5.0f);
    EXPECT_TRUE(follower_.IsPaused());
    // The comparison is exact because a paused follower must not be moved at all, not even by a
    // rounding error.
    EXPECT_EQ(Z(), held);

    follower_.Resume();
    Seconds(1.0f);
    EXPECT_TRUE(follower_.IsMoving());
    EXPECT_NEAR(Z(), held + 2.0f, 0.05f);
}

TEST_F(FollowerControlTest, TimedPauseResumesAfterItsGameTimeOnly) {
    follower_.Pause(1.5f);
    Time::SetScale(0.0f);
    Seconds(3.0f);
    EXPECT_TRUE(follower_.IsPaused()) << "no game time has passed";

    Time::SetScale(1.0f);
    // No game time passed at scale 0, so this is still the moment the pause began. About 2 s of
    // game time follow, 1.5 s of them paused, which leaves about 0.5 s of travel and z near 1.
    const double pausedAt = engine_.GetClock().GameTime();
    Seconds(1.4f);
    EXPECT_TRUE(follower_.IsPaused());
    Seconds(0.6f);
    EXPECT_TRUE(follower_.IsMoving());
    // Travel starts the moment the pause runs out, not at the frame that notices it.
    const auto moving = static_cast<float>(engine_.GetClock().GameTime() - pausedAt) - 1.5f;
    EXPECT_NEAR(Z(), 2.0f * moving, kNear);
}

TEST_F(FollowerControlTest, StopCancelsPendingTimedResume) {
    Seconds(1.0f);
    const float held = Z();
    follower_.Pause(0.5f);
    follower_.Stop();
    // Long enough for the 0.5 s pause to have run out, so a timer left over from it would have set
    // the follower moving.
    Seconds(2.0f);
    EXPECT_EQ(follower_.GetState(), SplineMove::State::Stopped);
    follower_.Resume();
    Seconds(1.0f);
    EXPECT_EQ(follower_.GetState(), SplineMove::State::Stopped) << "a stopped follower only starts again";
    EXPECT_EQ(Z(), held);
}

TEST_F(FollowerControlTest, ResumeCancelsTimedResumeOfThePauseItEnds) {
    follower_.Pause(1.0f);
    Seconds(0.5f);
    follower_.Resume();
    Seconds(0.1f);
    // The first pause would have ended 1 s after it began. This second one starts at about 0.6 s
    // and the wait runs to about 2.6 s, well past that moment.
    follower_.Pause(0.0f);
    Seconds(2.0f);
    EXPECT_TRUE(follower_.IsPaused()) << "the first pause's timer must not end the second pause";
}

// Pause is also accepted while already paused, and the latest call decides the timing. Both
// directions are tried: untimed replaced by timed, which ends within 1.2 s, and timed replaced by
// untimed, which holds.
TEST_F(FollowerControlTest, NewPauseReplacesTheTimingOfThePrevious) {
    follower_.Pause(0.0f);
    follower_.Pause(1.0f);
    Seconds(1.2f);
    EXPECT_TRUE(follower_.IsMoving());
    follower_.Pause(1.0f);
    Seconds(0.5f);
    follower_.Pause(0.0f);
    Seconds(2.0f);
    EXPECT_TRUE(follower_.IsPaused());
}

TEST_F(FollowerControlTest, ChangeSpeedMidPath) {
    const double started = engine_.GetClock().GameTime();
    Seconds(1.0f);
    // Both stretches are measured on the clock, so the result doesn't depend on how many frames
    // make up a second. The distance comes to about 2 + 6 = 8 units, with no jump at the change of
    // speed.
    const auto slow = static_cast<float>(engine_.GetClock().GameTime() - started);
    follower_.ChangeSpeed(6.0f);
    Seconds(1.0f);
    const auto fast = static_cast<float>(engine_.GetClock().GameTime() - started) - slow;
    EXPECT_NEAR(Z(), 2.0f * slow + 6.0f * fast, kNear);
    EXPECT_EQ(follower_.GetSpeed(), 6.0f);
}

TEST_F(FollowerControlTest, StartMoveRestartsFromTheFirstWaypoint) {
    Seconds(2.0f);
    follower_.Stop();
    follower_.StartMove();
    // Read before another frame is stepped: StartMove itself puts the follower back at the first
    // waypoint, from about z = 4.
    EXPECT_EQ(Z(), 0.0f);
    EXPECT_TRUE(follower_.IsMoving());
}

TEST_F(FollowerControlTest, PauseIsIgnoredUnlessMoving) {
    follower_.Stop();
    follower_.Pause(0.0f);
    EXPECT_EQ(follower_.GetState(), SplineMove::State::Stopped);
}

TEST_F(PathFixture, StartsByItselfOnItsFirstFrameOnlyWhenAskedTo) {
    PathManager& path = AddPath(StraightLine());
    SplineMove& automatic = AddFollower(path, 2.0f, "Automatic");
    automatic.startAutomatically = true;
    SplineMove& manual = AddFollower(path, 2.0f, "Manual");
    // Off the path on purpose: starting would pull the follower onto the line at x = 0, so an
    // unchanged position proves it never started.
    manual.GetTransform().SetPosition({7.0f, 0.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_TRUE(automatic.IsMoving());
    EXPECT_GT(PositionOf(automatic).z, 1.5f);
    EXPECT_EQ(manual.GetState(), SplineMove::State::Stopped);
    EXPECT_EQ(PositionOf(manual), Vec3(7.0f, 0.0f, 0.0f));
}

TEST_F(PathFixture, DisabledFollowerDoesNothingUntilEnabled) {
    PathManager& path = AddPath(StraightLine());
    SplineMove& automatic = AddFollower(path, 2.0f, "Automatic");
    automatic.startAutomatically = true;
    // Disabled before its first frame, so the automatic start is held back until enabling and not
    // lost.
    automatic.SetEnabled(false);
    SplineMove& moving = AddFollower(path, 2.0f, "Moving");
    moving.StartMove();
    Seconds(1.0f);
    const float held = PositionOf(moving).z;
    moving.SetEnabled(false);
    // A disabled follower still accepts the call and changes state; only the countdown waits.
    moving.Pause(0.5f);
    Seconds(2.0f);
    EXPECT_EQ(automatic.GetState(), SplineMove::State::Stopped);
    EXPECT_EQ(PositionOf(moving).z, held);
    EXPECT_TRUE(moving.IsPaused()) << "time spent disabled does not run a pause down";

    automatic.SetEnabled(true);
    moving.SetEnabled(true);
    Seconds(1.0f);
    EXPECT_TRUE(automatic.IsMoving());
    // The whole 0.5 s pause is still to run after enabling, so the second holds about 0.5 s of
    // travel at speed 2, which is 1 unit.
    EXPECT_NEAR(PositionOf(moving).z, held + 1.0f, 0.05f);
}

TEST_F(PathFixture, MissingOrUnusablePathIsRefusedWithAWarning) {
    SplineMove& pathless = AddFollower(AddPath(StraightLine()), 2.0f, "Pathless");
    pathless.path = nullptr;
    pathless.StartMove();
    // One waypoint gives a path without length. Unlike the null path above, this path exists, so
    // its warning can name it and count its waypoints.
    SplineMove& stranded = AddFollower(AddPath({{1, 1, 1}}, false, "Stub"), 2.0f, "Stranded");
    stranded.StartMove();

    EXPECT_EQ(pathless.GetState(), SplineMove::State::Stopped);
    EXPECT_EQ(stranded.GetState(), SplineMove::State::Stopped);
    EXPECT_TRUE(Log::Contains("SplineMove on 'Pathless': no path is set; it stays where it is"));
    EXPECT_TRUE(
        Log::Contains("SplineMove on 'Stranded': path 'Stub' has 1 waypoint(s) and no length; it needs "
                      "two waypoints apart, so it stays where it is"));
}

TEST_F(FollowerControlTest, PathDestroyedUnderwayStopsTheFollowerWhereItIs) {
    Seconds(1.0f);
    const float held = Z();
    // The follower is under way and still refers to the path when the path's object is destroyed,
    // so it has to notice the loss by itself during the next frames.
    scene().Destroy(path_.GetSceneObject());
    Seconds(1.0f);
    EXPECT_EQ(follower_.GetState(), SplineMove::State::Stopped);
    EXPECT_NEAR(Z(), held, 0.05f);
    EXPECT_TRUE(Log::Contains("SplineMove on 'Walker': its path is gone; it stops where it is"));
}

TEST_F(FollowerControlTest, NegativeSpeedIsTakenAsZero) {
    // The value is replaced as it is set, so GetSpeed reports 0 and the follower can't run
    // backwards off the start of the path.
    follower_.ChangeSpeed(-3.0f);
    Seconds(1.0f);
    EXPECT_EQ(follower_.GetSpeed(), 0.0f);
    EXPECT_EQ(Z(), 0.0f);
    EXPECT_TRUE(Log::Contains("SplineMove on 'Walker': speed -3.000000 is below 0; it takes 0"));
}

}  // namespace
}  // namespace platform
