// What moves move: world or local positions, the on-complete call, stopping, and objects that go away.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEase.h"
#include "tests/tween/TweenFixture.h"

namespace platform {
namespace {

struct SpaceCase {
    std::string name;
    TweenSpace space;
    Vec3 endWorld;  // after the holder moved from (0, 5, 0) to (0, 5, 20) halfway
};

// Each case runs the same two-second move and differs only in the space its target is given in and
// in where the bullet must end.
class TweenSpaceTest : public TweenFixture, public testing::WithParamInterface<SpaceCase> {};

// The target is (10, 0, 0) in both cases. In world space the bullet ends there wherever its parent
// went. In local space the target rides along with the holder, which gives (10, 0, 0) + (0, 5, 20)
// = (10, 5, 20).
TEST_P(TweenSpaceTest, MoveEndsAtTargetInItsSpaceWhileTheParentMoves) {
    const SpaceCase& c = GetParam();
    SceneObject& holder = scene().CreateObject("Holder");
    holder.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    bullet_.GetTransform().SetParent(&holder.GetTransform(), false);
    Tween::MoveTo(bullet_, {10.0f, 0.0f, 0.0f}, 2.0f, 0.0f, c.space);
    At(1.0);
    // The parent has to move during the move, not before it. A world target turned into a local
    // one at the start would be (10, -5, 0) under the first holder position and would end at (10,
    // 0, 20), which the World case rejects.
    holder.GetTransform().SetPosition({0.0f, 5.0f, 20.0f});
    At(2.0);
    ExpectNear(Position(), c.endWorld, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, TweenSpaceTest,
                         testing::Values(SpaceCase{"World", TweenSpace::World, {10.0f, 0.0f, 0.0f}},
                                         SpaceCase{"Local", TweenSpace::Local, {10.0f, 5.0f, 20.0f}}),
                         [](const testing::TestParamInfo<SpaceCase>& param) { return param.param.name; });

// Both moves end on a local position of exactly zero under the same parent, so their world
// positions come from the same arithmetic and can be compared with EXPECT_EQ. The uneven offsets
// and the rotated parent are there to bring out rounding errors, which a detour through world
// space could leave behind.
TEST_F(TweenFixture, LocalMovesOfSiblingsMeetExactlyAtTheirParentsOrigin) {
    SceneObject& holder = scene().CreateObject("Holder");
    holder.GetTransform().SetPosition({0.3f, 1.7f, 2.9f});
    holder.GetTransform().SetEulerAngles({10.0f, 33.0f, 0.0f});
    SceneObject& first = scene().CreateObject("Point1", &holder.GetTransform());
    SceneObject& second = scene().CreateObject("Point2", &holder.GetTransform());
    first.GetTransform().SetLocalPosition({-1.3f, 0.2f, 0.0f});
    second.GetTransform().SetLocalPosition({1.1f, -0.7f, 0.4f});
    Tween::MoveTo(first, Vec3(0.0f), 0.7f, 0.0f, TweenSpace::Local);
    Tween::MoveTo(second, Vec3(0.0f), 0.7f, 0.0f, TweenSpace::Local);
    At(0.5);
    // The points are still apart shortly before the end, so the equality below is reached by the
    // moves and did not hold from the start.
    EXPECT_NE(first.GetTransform().GetPosition(), second.GetTransform().GetPosition());
    At(0.7);
    EXPECT_EQ(first.GetTransform().GetLocalPosition(), Vec3(0.0f));
    EXPECT_EQ(first.GetTransform().GetPosition(), second.GetTransform().GetPosition());
}

// The call runs inside the runner's own update, so the runner has to accept a new request for the
// same object at that point. Both lambdas capture locals by reference, which holds because the
// frames are run from within this test body.
TEST_F(TweenFixture, OnCompleteCallMayChainTheNextMove) {
    int legs = 0;
    Tween::MoveTo(bullet_, {4.0f, 0.0f, 0.0f}, 1.0f, 0.0f, TweenSpace::World, TweenEase::Linear, [&] {
        ++legs;
        EXPECT_EQ(Position(), Vec3(4.0f, 0.0f, 0.0f)) << "called once the target is reached";
        Tween::MoveTo(bullet_, {4.0f, 0.0f, 4.0f}, 1.0f, 0.0f, TweenSpace::World, TweenEase::Linear,
                      [&] { ++legs; });
    });
    // The second leg starts at about 1 s, so z is about half of 4 here. The bound of 1 leaves room
    // for where the frames fall.
    At(1.5);
    EXPECT_EQ(legs, 1);
    EXPECT_GT(Position().z, 1.0f);
    At(2.0);
    EXPECT_EQ(Position(), Vec3(4.0f, 0.0f, 4.0f));
    EXPECT_EQ(legs, 2);
}

// One move is running at 1 s and the other waits until 3 s. Stop has to drop both and must not
// count as reaching the target, so the completion call stays out.
TEST_F(TweenFixture, StopEndsRunningAndWaitingMovesWhereTheObjectIs) {
    bool completed = false;
    Tween::MoveTo(bullet_, {10.0f, 0.0f, 0.0f}, 2.0f, 0.0f, TweenSpace::World, TweenEase::Linear,
                  [&] { completed = true; });
    Tween::MoveTo(bullet_, {0.0f, 0.0f, 10.0f}, 1.0f, 3.0f);
    At(1.0);
    Tween::Stop(bullet_);
    const Vec3 held = Position();
    EXPECT_FALSE(Tween::IsTweening(bullet_));
    // The first move would have ended at 2 s and the waiting one at 4 s, so by 5 s a survivor of
    // either kind would have shifted the bullet.
    At(5.0);
    EXPECT_EQ(Position(), held);
    EXPECT_FALSE(completed);
}

// From Destroy on, bullet_ must not be used. The clock helper reads only the engine's clock, and
// the final check looks the object up by its path.
TEST_F(TweenFixture, DestroyedObjectEndsItsMovesWithoutTheirCalls) {
    bool completed = false;
    Tween::MoveTo(bullet_, {10.0f, 0.0f, 0.0f}, 2.0f, 0.0f, TweenSpace::World, TweenEase::Linear,
                  [&] { completed = true; });
    Tween::MoveTo(bullet_, {0.0f, 0.0f, 10.0f}, 1.0f, 3.0f);
    At(0.5);
    scene().Destroy(bullet_);
    At(5.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(scene().FindByPath("Bullet"), nullptr);
}

TEST_F(TweenFixture, EasedMoveFollowsItsCurve) {
    Tween::MoveTo(bullet_, {8.0f, 0.0f, 0.0f}, 2.0f, 0.0f, TweenSpace::World, TweenEase::InQuad);
    At(1.0);
    // The expected value uses the time of the frame reached, which may lie a little past 1 s.
    // Halfway the curve gives 0.25, so x is about 2, while a linear move would be at 4. The bound
    // of 2.1 tells the two apart without relying on ApplyEase.
    EXPECT_NEAR(Position().x, 8.0f * ApplyEase(TweenEase::InQuad, Since() / 2.0f), 1e-4f);
    EXPECT_LT(Position().x, 2.1f);
}

struct EaseCase {
    TweenEase ease;
    float quarter;
    float half;
};

TEST(TweenEaseTest, CurvesRunFromZeroToExactlyOne) {
    const EaseCase cases[] = {{TweenEase::Linear, 0.25f, 0.5f},
                              {TweenEase::InQuad, 0.0625f, 0.25f},
                              {TweenEase::OutQuad, 0.4375f, 0.75f},
                              {TweenEase::InOutQuad, 0.125f, 0.5f}};
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, because other tests expect a finished move to sit exactly
        // on its target. A frame can land past the end, so an input such as 1.5 has to give 1 as
        // well.
        EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0.25f), c.quarter);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0.5f), c.half);
        EXPECT_EQ(ApplyEase(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1.5f), 1.0f);
    }
}

}  // namespace
}  // namespace platform
