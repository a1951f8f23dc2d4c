// Ray, sphere and line casts: layer masks, nearest and all hits, triggers, hit records, live changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "tests/physics/PhysicsFixture.h"

namespace platform {
namespace {

// Tolerance for ray casts. The sphere casts below are compared with a looser 0.01.
constexpr float kNear = 0.001f;

// Places boxes along +z, where a ray from the origin meets them in order of distance, so most
// checks come down to the name of the object struck.
class QueryTest : public PhysicsFixture {
protected:
    // The name of the nearest object a ray along +z from the origin strikes, or "" for none.
    std::string NearestAlongZ(LayerMask mask = Physics::kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Collide) {
        RaycastHit hit;
        // `hit` is read only when the cast reports a strike; after a miss its object is not
        // touched.
        return Physics::Raycast(Vec3(0.0f), math::kForward, 100.0f, mask, &hit, triggers)
                   ? hit.object->GetName()
                   : "";
    }
    // Keeps the order of the hits it is given, so a caller that compares names must first sort
    // either the hits or the names.
    std::vector<std::string> NamesOf(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) {
            names.push_back(hit.object->GetName());
        }
        return names;
    }
};

TEST_F(QueryTest, LayerMasksChooseWhatARayStrikes) {
    AddBox("Wall", {0, 0, 5}, Vec3(1.0f), 0);
    AddBox("Kit", {0, 0, 10}, Vec3(1.0f), 13);
    AddBox("Scripted", {0, 0, 15}, Vec3(1.0f), 15);
    AddBox("Civilian", {0, 0, 20}, Vec3(1.0f), 30);
    // The four boxes stand on one line, each on its own layer, so the mask alone decides which is
    // nearest. Without layer 0 the ray passes the wall at 5 and meets the kit at 10. With layers
    // 15 and 30 it meets the box at 15 before the one at 20. No box is on layer 1 or 18, and an
    // empty mask selects nothing.
    const struct {
        LayerMask mask;
        const char* nearest;
    } cases[] = {
        {Physics::kAllLayers, "Wall"},
        {Physics::kAllLayers & ~Physics::LayerBit(0), "Kit"},
        {Physics::LayerBit(15) | Physics::LayerBit(30), "Scripted"},
        {Physics::LayerBit(30), "Civilian"},
        {Physics::LayerBit(1) | Physics::LayerBit(18), ""},
        {0u, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestAlongZ(c.mask), c.nearest) << "mask " << std::hex << c.mask;
    }
    // Boxes left out by the mask neither appear in the result nor block the ray: the kit and the
    // civilian are both found, although the wall and the scripted box also lie on the line.
    EXPECT_EQ(NamesOf(Physics::RaycastAll(Vec3(0.0f), math::kForward, 100.0f,
                                          Physics::LayerBit(13) | Physics::LayerBit(30)))
                  .size(),
              2u);
    EXPECT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward)) << "the default mask holds every layer";
}

TEST_F(QueryTest, CastAllReportsEveryColliderOnceAndSortingPutsTheNearestFirst) {
    AddBox("Far", {0, 0, 30});
    AddBox("Near", {0, 0, 10});
    AddBox("Middle", {0, 0, 20});
    AddBox("Zone", {0, 0, 15}, Vec3(1.0f)).isTrigger = true;
    // Spans x from 4.5 to 5.5, so a ray along x = 0 misses it.
    AddBox("Aside", {5, 0, 20});

    std::vector<RaycastHit> hits = Physics::RaycastAll(Vec3(0.0f), math::kForward, 100.0f);
    std::vector<std::string> names = NamesOf(hits);
    // Sorted by name so that this check does not depend on the order in which the hits come back.
    // Order by distance is checked separately, after SortByDistance.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Far", "Middle", "Near", "Zone"}));

    Physics::SortByDistance(hits);
    EXPECT_EQ(NamesOf(hits), (std::vector<std::string>{"Near", "Zone", "Middle", "Far"}));
    // A box of size 1 has its near face half a unit before its centre: 10 - 0.5 = 9.5, and 30 -
    // 0.5 = 29.5 for the last. That is also why a reach of 9 finds nothing.
    EXPECT_NEAR(hits[0].distance, 9.5f, kNear);
    EXPECT_NEAR(hits[3].distance, 29.5f, kNear);
    EXPECT_EQ(NearestAlongZ(), "Near");
    EXPECT_TRUE(Physics::RaycastAll(Vec3(0.0f), math::kForward, 9.0f).empty()) << "beyond the reach";
}

TEST_F(QueryTest, TriggersAreStruckUnlessTheQueryIgnoresThem) {
    AddBox("Zone", {0, 0, 5}, Vec3(2.0f)).isTrigger = true;
    AddBox("Wall", {0, 0, 10});

    EXPECT_EQ(NearestAlongZ(), "Zone");
    EXPECT_EQ(NearestAlongZ(Physics::kAllLayers, QueryTriggers::Ignore), "Wall");
    EXPECT_EQ(Physics::RaycastAll(Vec3(0.0f), math::kForward, 100.0f).size(), 2u);
    const std::vector<RaycastHit> solid =
        Physics::RaycastAll(Vec3(0.0f), math::kForward, 100.0f, Physics::kAllLayers, QueryTriggers::Ignore);
    // Has to stop the test on a wrong size, since the next line reads the first element.
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].object->GetName(), "Wall");
}

TEST_F(QueryTest, AHitNamesItsPointNormalDistanceColliderObjectTransformAndBody) {
    BoxCollider& crate = AddBox("Crate", {1, 2, 10}, Vec3(2.0f));
    Rigidbody& body = AddBody(crate);
    BoxCollider& wall = AddBox("Wall", {0, 0, 20}, Vec3(4.0f));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 2, 0}, math::kForward, 100.0f, Physics::kAllLayers, &hit));
    // The crate is 2 deep and centred at z = 10, so its near face lies at z = 9 and the ray from z
    // = 0 travels 9. The normal points back toward the ray's start.
    EXPECT_NEAR(glm::distance(hit.point, Vec3(1, 2, 9)), 0.0f, kNear);
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 0, -1)), 0.0f, kNear);
    EXPECT_NEAR(hit.distance, 9.0f, kNear);
    EXPECT_EQ(hit.collider.Get(), &crate);
    EXPECT_EQ(hit.object.Get(), &crate.GetSceneObject());
    EXPECT_EQ(hit.transform.Get(), &crate.GetTransform());
    EXPECT_EQ(hit.rigidbody.Get(), &body);

    // At y = -1 the ray passes below the crate, which spans y from 1 to 3, and meets the wall,
    // which spans -2 to 2. `hit` still holds the crate's body from the first cast, so the null
    // check also shows that a new hit overwrites the old record.
    ASSERT_TRUE(Physics::Raycast({0, -1, 0}, math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.collider.Get(), &wall);
    EXPECT_EQ(hit.rigidbody.Get(), nullptr) << "a static collider has no body";
}

TEST_F(QueryTest, AHitOnABodyWithSeveralCollidersNamesTheColliderStruck) {
    BoxCollider& left = AddBox("Cart", {0, 0, 10});
    left.center = {-2, 0, 0};
    // Both shapes sit on one object and share the one body added below, 2 to either side of its
    // centre. The object and the body cannot tell them apart, so the hit has to name the collider
    // itself.
    auto& right = left.GetSceneObject().AddComponent<SphereCollider>();
    right.center = {2, 0, 0};
    AddBody(left);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.collider.Get(), &right);
    EXPECT_NEAR(hit.distance, 9.5f, kNear);
    ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.collider.Get(), &left);
}

TEST_F(QueryTest, SphereCastsSweepABallAndLineCastsStopAtTheirEnd) {
    AddBox("Wall", {0, 0, 10}, Vec3(2.0f));
    AddBox("Post", {1.5f, 0, 5}, Vec3(1.0f));  // its near side is 1 beside the swept line
    AddBox("Back", {0, 0, 20});

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vec3(0.0f), 0.5f, math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.object->GetName(), "Wall");
    // The distance is how far the ball's centre travels, not how far away the contact point is:
    // the wall's near face is at z = 9, and a radius of 0.5 stops the centre at 8.5. The point
    // still lies on the face.
    EXPECT_NEAR(hit.distance, 8.5f, 0.01f);
    EXPECT_NEAR(glm::distance(hit.point, Vec3(0, 0, 9)), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 0, -1)), 0.0f, 0.01f);
    ASSERT_TRUE(Physics::SphereCast(Vec3(0.0f), 1.2f, math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.object->GetName(), "Post") << "a wider ball clips the post";
    EXPECT_FALSE(Physics::SphereCast(Vec3(0.0f), 0.5f, math::kForward, 8.0f)) << "beyond the reach";
    // The ball reaches from z = 8.3 to 9.3 and so already overlaps the wall's face at 9. The next
    // box has its face at 19.5, which the centre reaches at 19.0, and 19.0 - 8.8 = 10.2.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 8.8f}, 0.5f, math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.object->GetName(), "Back") << "the wall the ball starts in is not struck";
    EXPECT_NEAR(hit.distance, 10.2f, 0.01f);

    // The line ends 0.1 before the wall's near face at z = 9.
    EXPECT_FALSE(Physics::Linecast(Vec3(0.0f), {0, 0, 8.9f}));
    // Running backward from z = 15, the line meets the wall's far face at z = 11 after 4 units,
    // and there the normal points along +z.
    ASSERT_TRUE(Physics::Linecast({0, 0, 15}, Vec3(0.0f), Physics::kAllLayers, &hit));
    EXPECT_NEAR(hit.distance, 4.0f, kNear);
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 0, 1)), 0.0f, kNear);
}

TEST_F(QueryTest, AQueryStartingInsideAColliderOrWithoutADirectionStrikesNothing) {
    AddBox("Room", Vec3(0.0f), Vec3(4.0f));
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), math::kForward));
    // A zero direction counts as a miss, even though the room lies straight ahead on +z.
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, Vec3(0.0f)));
    EXPECT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 3})) << "a direction need not be a unit vector";
}

TEST_F(QueryTest, ChangesToCollidersTakeEffectAtTheNextQuery) {
    BoxCollider& box = AddBox("Box", {0, 0, 10}, Vec3(2.0f), 15);
    const LayerMask characters = Physics::LayerBit(15);

    box.SetEnabled(false);
    EXPECT_EQ(NearestAlongZ(), "") << "disabled";
    box.SetEnabled(true);
    // Asking with the mask of layer 15 alone shows that the box comes back on the layer it had
    // before it was disabled.
    EXPECT_EQ(NearestAlongZ(characters), "Box");

    box.GetSceneObject().SetLayer(0);
    EXPECT_EQ(NearestAlongZ(characters), "") << "moved to another layer";
    // `isTrigger` and `size` are plain fields written without a setter, so the world has to find
    // such changes by itself when it is next queried.
    box.isTrigger = true;
    EXPECT_EQ(NearestAlongZ(Physics::kAllLayers, QueryTriggers::Ignore), "") << "now a trigger";
    box.isTrigger = false;

    box.size = Vec3(4.0f);
    box.GetTransform().SetPosition({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward, 100.0f, Physics::kAllLayers, &hit));
    // The box is now 4 deep and centred at z = 20, so its near face is at 18. Missing the move or
    // the new size would give another distance.
    EXPECT_NEAR(hit.distance, 18.0f, kNear) << "moved and grown";

    box.GetSceneObject().SetActive(false);
    EXPECT_EQ(NearestAlongZ(), "") << "deactivated";
    // Made active again before it is destroyed, so that the last miss comes from the destruction
    // and not from the object being inactive.
    box.GetSceneObject().SetActive(true);
    scene().Destroy(box.GetSceneObject());
    Step();
    EXPECT_EQ(NearestAlongZ(), "") << "destroyed";
}

// The world reads again only what moved since its last look: a move anywhere above a collider, between two
// queries and with no step in between, must reach the next query, and so must a body that takes it in.
TEST_F(QueryTest, AMoveAboveAColliderAndABodyThatTakesItInReachTheNextQuery) {
    SceneObject& holder = scene().CreateObject("Holder");
    BoxCollider& box = AddBox("Box", {0, 0, 10}, Vec3(2.0f));
    box.GetTransform().SetParent(&holder.GetTransform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_NEAR(hit.distance, 9.0f, kNear);

    holder.GetTransform().SetLocalPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward, 100.0f, Physics::kAllLayers, &hit));
    // The holder's shift adds to the box's own offset: the centre goes to 5 + 10 = 15 and the near
    // face to 14.
    EXPECT_NEAR(hit.distance, 14.0f, kNear) << "the holder moved";
    holder.GetTransform().SetLocalScale(Vec3(2.0f));
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward, 100.0f, Physics::kAllLayers, &hit));
    // The scale doubles the offset and the size but not the holder's own position: the centre is
    // at 5 + 2 * 10 = 25, half the depth is 2, and 25 - 2 = 23.
    EXPECT_NEAR(hit.distance, 23.0f, kNear)
        << "the holder grew: the box sits twice as far and is twice as big";
    // A quarter turn about y carries the offset of 20 from +z to +x, so the box stands near (20,
    // 0, 5), far from the ray.
    holder.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(NearestAlongZ(), "") << "the holder turned the box off the ray";

    holder.GetTransform().SetLocalEulerAngles({0, 0, 0});
    // The body is added to the parent, not to the box, and no frame is run: the next query alone
    // must connect the box to it, and after the body is disabled the one following must part them
    // again.
    Rigidbody& body = holder.AddComponent<Rigidbody>();
    body.isKinematic = true;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.rigidbody.Get(), &body) << "the holder's new body carries the box";
    body.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.rigidbody.Get(), nullptr) << "the box stands alone again";
    // Leaving the body must not move the box, so the distance is the same as before the body came.
    EXPECT_NEAR(hit.distance, 23.0f, kNear);
}

// Built on the engine alone, so that no world exists until a test makes one and the test decides
// when it ends.
class LateWorldTest : public EngineFixture {};

TEST_F(LateWorldTest, WithoutAWorldNothingIsStruckAndCollidersAlreadyLiveJoinALaterOne) {
    SceneObject& wall = scene().CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 0, 10});
    wall.AddComponent<BoxCollider>();
    // With no world the static queries answer with a miss or an empty list, so callers need not
    // check for one first.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), math::kForward));
    EXPECT_TRUE(Physics::RaycastAll(Vec3(0.0f), math::kForward).empty());
    EXPECT_FALSE(Physics::SphereCast(Vec3(0.0f), 1.0f, math::kForward));
    {
        // Made after the collider went live, so it has to pick up what the scene already holds. It
        // ends with this block, and the same query misses again.
        PhysicsWorld world(engine_);
        EXPECT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward));
    }
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), math::kForward));
    scene().Destroy(wall);
    engine_.StepFrames(1);
}

// The world keeps its own state for each collider and body on them: a world that ends must leave nothing
// there that the next one would take for its own.
TEST_F(LateWorldTest, BodiesAndCollidersOfOneWorldJoinTheNextAfreshWhenItEnds) {
    SceneObject& crate = scene().CreateObject("Crate");
    crate.GetTransform().SetPosition({0, 0, 10});
    crate.AddComponent<BoxCollider>();
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.useGravity = false;
    SceneObject& wall = scene().CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 0, 20});
    wall.AddComponent<BoxCollider>();
    // Each pass destroys its world before the next is made. The second pass is the real check: it
    // fails if the crate, its body or the wall still counts as belonging to the first world. No
    // frame runs in between, so nothing moves.
    for (int run = 0; run < 2; ++run) {
        PhysicsWorld world(engine_);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), math::kForward, 100.0f, Physics::kAllLayers, &hit)) << run;
        EXPECT_EQ(hit.rigidbody.Get(), &body) << run;
        EXPECT_TRUE(body.IsSimulated()) << run;
        // Starts behind the crate, which ends at z = 10.5, so that the wall is the first thing on
        // the ray.
        ASSERT_TRUE(Physics::Raycast({0, 0, 15}, math::kForward, 100.0f, Physics::kAllLayers, &hit)) << run;
        EXPECT_EQ(&hit.collider->GetSceneObject(), &wall) << run;
    }
    // With the last world gone the body must say so itself, although it is still alive and
    // enabled.
    EXPECT_FALSE(body.IsSimulated());
    scene().Destroy(crate);
    scene().Destroy(wall);
    engine_.StepFrames(1);
}

}  // namespace
}  // namespace platform
