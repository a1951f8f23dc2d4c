/*
 * Checks how local poses combine into world poses along the parent chain, and what reparenting,
 * reordering and deactivation do to a child. The fixture supplies two separate root objects, which
 * the tests join, move and read back. The last two tests also watch the move count, which must
 * change when something above a transform moves and stand still otherwise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "platform/core/Transform.h"
#include "tests/core/CoreFixture.h"

namespace platform {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public CoreFixture {
protected:
    // Both objects start as roots; each test links them itself with SetParent.
    Transform& parent = scene().CreateObject("Parent").GetTransform();
    Transform& child = scene().CreateObject("Child").GetTransform();
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    // With false the child keeps its local values and its world pose changes; with true it is the
    // other way round.
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // The offset {0, 0, 1} is scaled to {0, 0, 2}, turned by yaw 90 to {2, 0, 0} and moved by 10
    // to {12, 0, 0}.
    ExpectNear(child.GetPosition(), {12, 0, 0});
    ExpectNear(child.Forward(), math::kRight);
    child.SetPosition({10, 4, 0});
    // Undoing the parent's pose: {10, 4, 0} less its position is {0, 4, 0}, which the turn leaves
    // alone and the scale of 2 halves.
    ExpectNear(child.GetLocalPosition(), {0, 2, 0});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 180, 0});
    child.SetLocalPosition({1, 1, 1});

    child.SetParent(&parent, true);
    // To stay at {1, 1, 1} the child's local position is recomputed: {-4, 1, 1} from the parent,
    // turned back by 180 degrees, is {4, 1, -1}.
    ExpectNear(child.GetPosition(), {1, 1, 1});
    EXPECT_LT(math::Angle(child.GetRotation(), math::kIdentity), 0.01f);

    child.SetParent(nullptr, false);
    ExpectNear(child.GetPosition(), child.GetLocalPosition());
    child.SetParent(&parent, false);
    // A yaw of 180 negates x and z, so local {4, 1, -1} lands on {5 - 4, 1, 1}.
    ExpectNear(child.GetPosition(), {5 - child.GetLocalPosition().x, 1, -child.GetLocalPosition().z});
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCanBeFoundByPath) {
    Transform& second = scene().CreateObject("Second", &parent).GetTransform();
    child.SetParent(&parent);
    ASSERT_EQ(parent.GetChildCount(), 2u);
    EXPECT_EQ(parent.GetChild(0), &second);
    // "Second" was created under the parent first, so the child joins behind it.
    EXPECT_EQ(child.GetSiblingIndex(), 1u);
    child.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &child);
    scene().CreateObject("Leaf", &second);
    EXPECT_EQ(parent.Find("Second/Leaf")->GetSceneObject().GetName(), "Leaf");
    EXPECT_EQ(parent.Find("Second/Missing"), nullptr);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivatesTheChild) {
    Recorder& recorder = child.GetSceneObject().AddComponent<Recorder>(log_, "c");
    parent.GetSceneObject().SetActive(false);
    // The parent is already inactive, so the disable call can only come from the act of attaching.
    child.SetParent(&parent);
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    EXPECT_EQ(log_.back(), "c.disable");
}

// World values are kept between reads: every kind of change above a transform must show in its next read.
TEST_F(TransformTest, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    Transform& grandparent = scene().CreateObject("Grandparent").GetTransform();
    parent.SetParent(&grandparent, false);
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    const auto read = [this] {
        return std::tuple(child.GetPosition(), child.GetRotation(), child.GetLossyScale());
    };
    // Each row gives the world position and scale expected after its own change and all those
    // above it, so the rows cannot be reordered on their own.
    struct Change {
        const char* what;
        std::function<void()> apply;
        Vec3 position;
        Vec3 scale;
    };
    const std::vector<Change> changes = {
        {"the grandparent moves",
         [&] {
             grandparent.SetLocalPosition({0, 5, 0});
         },
         {0, 5, 1},
         {1, 1, 1}},
        {"the parent turns",
         [&] {
             parent.SetLocalEulerAngles({0, 90, 0});
         },
         {1, 5, 0},
         {1, 1, 1}},
        {"the grandparent grows",
         [&] {
             // The turned offset {1, 0, 0} doubles to {2, 0, 0}, while the grandparent's own
             // height of 5 is not scaled.
             grandparent.SetLocalScale({2, 2, 2});
         },
         {2, 5, 0},
         {2, 2, 2}},
        {"the parent is placed in the world",
         [&] {
             // Under a grandparent at height 5 with scale 2, the parent's local height becomes (0
             // - 5) / 2 = -2.5. That value shows up as its world height once it leaves the
             // grandparent.
             parent.SetPosition({0, 0, 0});
         },
         {2, 0, 0},
         {2, 2, 2}},
        {"the parent is turned in the world",
         [&] {
             parent.Rotate({0, -90, 0});
         },
         {0, 0, 2},
         {2, 2, 2}},
        {"the parent leaves the grandparent",
         [&] { parent.SetParent(nullptr, false); },
         {0, -2.5f, 1},
         {1, 1, 1}},
        {"the child leaves the parent", [&] { child.SetParent(nullptr, false); }, {0, 0, 1}, {1, 1, 1}},
    };
    for (const Change& change : changes) {
        const unsigned moves = child.GetMoveCount();
        // Makes the child keep a world pose before the change; without this read an outdated value
        // could go unnoticed.
        read();
        change.apply();
        // Checked before the next read, so the count must react to the change itself.
        EXPECT_NE(child.GetMoveCount(), moves) << change.what;
        const auto [position, rotation, scale] = read();
        ExpectNear(position, change.position);
        ExpectNear(scale, change.scale);
        // The child has no turn of its own, so it shares the parent's rotation. This still holds
        // in the last row, because the parent is back at yaw 0 by then.
        EXPECT_LT(math::Angle(rotation, parent.GetRotation()), 0.01f) << change.what;
    }
}

TEST_F(TransformTest, TheMoveCountStandsStillWhileNothingAboveMoves) {
    child.SetParent(&parent, false);
    child.GetPosition();
    const unsigned moves = child.GetMoveCount();
    // A sibling hangs below the same parent but not above the child, so moving it must not count.
    scene().CreateObject("Sibling", &parent).GetTransform().SetLocalPosition({1, 2, 3});
    child.GetRotation();
    EXPECT_EQ(child.GetMoveCount(), moves);
    // Moves the child behind its sibling, which alters the order but no pose.
    child.SetSiblingIndex(1);
    EXPECT_EQ(child.GetMoveCount(), moves);
}

}  // namespace
}  // namespace platform
