// Colliders and bodies set up from a scene file.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/scene/SceneFiles.h"
#include "tests/physics/PhysicsFixture.h"

namespace platform {
namespace {

// Loads the same scene anew for each test, so one test can look at the fields read from the file
// and the other at what the world makes of them.
class RegistrationTest : public PhysicsFixture {
protected:
    RegistrationTest() {
        // The types are registered before the load, so that the scene's components can be found by
        // name. The base class has already built the world by then.
        RegisterPhysicsComponents();
        engine_.GetScenes().Register("Range", SceneFiles::Builder(SNIPER_PHYSICS_FIXTURES "/Range.json"));
        // An EXPECT, because GoogleTest's ASSERT macros return from the function and cannot be
        // used in a constructor. A failed load is reported, but the test body still runs.
        EXPECT_TRUE(engine_.GetScenes().Load("Range"));
        engine_.StepFrames(1);
    }

    std::string NearestFrom(const Vec3& origin, LayerMask mask = Physics::kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Collide) {
        RaycastHit hit;
        return Physics::Raycast(origin, math::kForward, 100.0f, mask, &hit, triggers) ? hit.object->GetName()
                                                                                      : "";
    }
};

TEST_F(RegistrationTest, SceneFilesSetTheFieldsOfCollidersAndBodies) {
    const auto& target = Get<BoxCollider>("Target");
    EXPECT_EQ(target.size, Vec3(2, 4, 2));
    EXPECT_EQ(target.center, Vec3(0, 1, 0));
    EXPECT_TRUE(Get<BoxCollider>("Water").isTrigger);
    EXPECT_FALSE(Get<SphereCollider>("Off").IsEnabled());
    const auto& limb = Get<CapsuleCollider>("Limb");
    EXPECT_EQ(limb.direction, 2);
    EXPECT_EQ(limb.height, 2.0f);

    const auto& crate = Get<Rigidbody>("Crate");
    EXPECT_EQ(crate.mass, 3.0f);
    EXPECT_EQ(crate.drag, 0.5f);
    EXPECT_EQ(crate.angularDrag, 0.1f);
    EXPECT_FALSE(crate.useGravity);
    EXPECT_FALSE(crate.isKinematic);
    EXPECT_TRUE(crate.freezeRotationX && crate.freezeRotationY && crate.freezeRotationZ);
    EXPECT_EQ(crate.maxAngularVelocity, 20.0f);
    // The base type can be looked up by name but has no create function, so a scene cannot make a
    // bare "Collider".
    EXPECT_FALSE(TypeRegistry::Get().Find(std::string_view("Collider"))->create) << "only its kinds are made";
}

TEST_F(RegistrationTest, ASceneFilesCollidersAreInTheWorldOnTheirLayers) {
    EXPECT_EQ(NearestFrom({0, 0.5f, 0}), "Water") << "the disabled ball is not in the way";
    // Leaving out layer 18 and ignoring triggers are two separate ways past the water, and both
    // must reveal the target behind it.
    EXPECT_EQ(NearestFrom({0, 0.5f, 0}, Physics::kAllLayers & ~Physics::LayerBit(18)), "Target");
    EXPECT_EQ(NearestFrom({0, 0.5f, 0}, Physics::kAllLayers, QueryTriggers::Ignore), "Target");
    // The target is 4 high with its centre raised by 1, so it reaches 3 above its object's
    // position instead of 2. If the object stands at height 0, a ray at 2.5 strikes only because
    // of the raised centre, and one at 3.5 passes over.
    EXPECT_EQ(NearestFrom({0, 2.5f, 0}), "Target") << "its raised centre lifts it above the water";
    EXPECT_EQ(NearestFrom({0, 3.5f, 0}), "");
    EXPECT_EQ(NearestFrom({5, 0, 0}), "Limb");
    EXPECT_TRUE(Get<Rigidbody>("Crate").IsSimulated());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, math::kForward, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.rigidbody.Get(), &Get<Rigidbody>("Crate"));
}

}  // namespace
}  // namespace platform
