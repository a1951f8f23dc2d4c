// When moves run: delays and durations in game time, the time scale, and queued moves taking over in turn.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "tests/tween/TweenFixture.h"

namespace platform {
namespace {

// The duration counts from the end of the delay: the move runs from 1 s to 3 s and is halfway,
// near x = 5, at 2 s. The extra time up to 5 s shows that completion is reported once and not
// again on later frames.
TEST_F(TweenFixture, MoveWaitsItsDelayThenMovesLinearlyAndEndsExactlyAtTarget) {
    int completed = 0;
    Tween::MoveTo(bullet_, {10.0f, 0.0f, 0.0f}, 2.0f, 1.0f, TweenSpace::World, TweenEase::Linear,
                  [&] { ++completed; });
    At(0.9);
    EXPECT_EQ(Position(), Vec3(0.0f));
    At(2.0);
    EXPECT_NEAR(Position().x, 10.0f * (Since() - 1.0f) / 2.0f, 1e-3f);
    EXPECT_EQ(completed, 0);
    At(3.0);
    EXPECT_EQ(Position(), Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(bullet_));
    At(5.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, TimeScaleStretchesTheMoveAndZeroHoldsIt) {
    Tween::MoveTo(bullet_, {10.0f, 0.0f, 0.0f}, 2.0f);
    // Two real seconds at half scale are one second of game time, half of the move, so x is about
    // 5.
    Time::SetScale(0.5f);
    engine_.StepSeconds(2.0f);
    EXPECT_NEAR(Position().x, 5.0f * Since(), 1e-3f);
    EXPECT_NEAR(Since(), 1.0f, 0.02f);

    const Vec3 held = Position();
    Time::SetScale(0.0f);
    // At() cannot be used while the scale is 0, since game time stands still and it would run into
    // its frame limit. StepSeconds moves on by real time.
    engine_.StepSeconds(5.0f);
    EXPECT_EQ(Position(), held);

    // The scale has to be above 0 again before At() is called. The move then picks up where it was
    // held and still needs two game seconds in all.
    Time::SetScale(1.0f);
    At(2.0);
    EXPECT_EQ(Position(), Vec3(10.0f, 0.0f, 0.0f));
}

// The bullet-time bullet's requests, all made at once toward a target 110 units away: to a point a tenth of
// the way over 3 s, to the same point after 4 s over 13 s, to the target after 5 s over 1 s.
class QueuedMovesTest : public TweenFixture, public testing::WithParamInterface<float> {};

TEST_P(QueuedMovesTest, RunOneAfterAnotherEachTakingOverWhenItStarts) {
    const float scale = GetParam();
    Time::SetScale(scale);
    const double realStart = engine_.GetClock().RealTime();
    const Vec3 near{0.0f, 0.0f, 10.0f};
    const Vec3 hit{0.0f, 0.0f, 110.0f};
    Tween::MoveTo(bullet_, near, 3.0f, 0.0f);
    Tween::MoveTo(bullet_, near, 13.0f, 4.0f);
    Tween::MoveTo(bullet_, hit, 1.0f, 5.0f);

    At(1.5);
    EXPECT_NEAR(Position().z, 10.0f * Since() / 3.0f, 1e-3f);
    At(3.0);
    EXPECT_EQ(Position(), near);
    At(4.5);
    EXPECT_EQ(Position(), near) << "the second move only holds the bullet";
    At(5.5);
    EXPECT_NEAR(Position().z, 10.0f + 100.0f * (Since() - 5.0f), 1e-2f);
    At(6.0);
    EXPECT_EQ(Position(), hit);
    EXPECT_FALSE(Tween::IsTweening(bullet_)) << "the held move was replaced, not resumed";
    // The same game times have to hold at every scale, while the real time grows: six game seconds
    // take 6 s at scale 1 and 24 s at 0.25.
    EXPECT_NEAR(engine_.GetClock().RealTime() - realStart, 6.0 / scale, 0.05);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, QueuedMovesTest, testing::Values(1.0f, 0.5f, 0.25f));

// The first move would end at 4 s. The new one, asked for at 1 s without a delay, replaces it and
// is done by about 2 s. The move waiting for 3 s stays queued, starts from (0, 10, 0) and ends at
// 4 s.
TEST_F(TweenFixture, NewerMoveReplacesTheRunningOneButNotWaitingOnes) {
    int firstDone = 0;
    int secondDone = 0;
    Tween::MoveTo(bullet_, {10.0f, 0.0f, 0.0f}, 4.0f, 0.0f, TweenSpace::World, TweenEase::Linear,
                  [&] { ++firstDone; });
    Tween::MoveTo(bullet_, {0.0f, 0.0f, -5.0f}, 1.0f, 3.0f);
    At(1.0);
    const Vec3 from = Position();
    EXPECT_GT(from.x, 2.0f);
    Tween::MoveTo(bullet_, {0.0f, 10.0f, 0.0f}, 1.0f, 0.0f, TweenSpace::World, TweenEase::Linear,
                  [&] { ++secondDone; });
    At(2.5);
    EXPECT_EQ(Position(), Vec3(0.0f, 10.0f, 0.0f));
    At(4.0);
    EXPECT_EQ(Position(), Vec3(0.0f, 0.0f, -5.0f));
    At(6.0);
    // The replaced move is cut off rather than finished, so its call must not come even though the
    // clock has passed its planned end.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenFixture, NegativeTimesAreTakenAsZeroWithAWarning) {
    Tween::MoveTo(bullet_, {1.0f, 2.0f, 3.0f}, -1.0f, -2.0f);
    // With delay and duration both taken as 0, the move has nothing to wait for, and two frames
    // are enough to land it.
    engine_.StepFrames(2);
    EXPECT_EQ(Position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Log::Contains("tween: move of 'Bullet' asks for a delay of -2.000000 s; it takes 0"));
    EXPECT_TRUE(Log::Contains("tween: move of 'Bullet' asks for a duration of -1.000000 s; it takes 0"));
}

}  // namespace
}  // namespace platform
