// The object pool by index, the weapon effects it feeds (impacts by surface, marks, tracers) and shells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/kit/ObjectPool.h"
#include "platform/kit/ShellEjection.h"
#include "platform/kit/Tracer.h"
#include "platform/kit/WeaponEffects.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "tests/kit/KitFixture.h"

namespace platform {
namespace {

// Exercises pooled objects from the pool itself up to the weapon effects and shells that draw on
// it. AddPool registers a factory and returns the index that Spawn and the effects' index fields
// use; the copies become children of a given parent and get numbered names, so a test can tell
// which copy came out. Out lists the active copies still under the pool. WeaponEffectsTest builds
// on this with the player rig and one pool for each kind of effect. Time has to be stepped for
// lifetimes, flights and shell durations to run out.
class EffectsTest : public KitFixture {
protected:
    // Members are initialised in the order of their declaration, so the physics world exists
    // before the pool object is created.
    EffectsTest() : pool(scene().CreateObject("Pool").AddComponent<ObjectPool>()) {}
    // The colliders and bodies in the scene go while `world_` is still alive.
    ~EffectsTest() override { engine_.GetScenes().UnloadCurrent(); }

    // A pool whose copies are named "<name><n>"; `extra` adds components to each.
    int AddPool(const std::string& name, int size, float lifetime = 0.0f,
                std::function<void(SceneObject&)> extra = {}) {
        // The factory carries its own counter, hence `mutable`, so every pool numbers its copies
        // from 0 whatever the other pools have made.
        return pool.AddPool(
            [name, extra, made = 0](Scene& owner, Transform& parent) mutable {
                SceneObject& copy = owner.CreateObject(name + std::to_string(made++), &parent);
                // Calling an empty std::function throws, so the default without extra components
                // is skipped.
                if (extra) {
                    extra(copy);
                }
                return &copy;
            },
            size, lifetime);
    }
    // The names of the pool's copies that are out.
    std::vector<std::string> Out() const {
        std::vector<std::string> names;
        // Goes by child order, and a copy that was moved under another parent is left out even
        // while it is active.
        for (const Transform* child : pool.GetTransform().GetChildren()) {
            if (child->GetSceneObject().IsActiveSelf()) {
                names.push_back(child->GetSceneObject().GetName());
            }
        }
        return names;
    }

    PhysicsWorld world_{engine_};
    ObjectPool& pool;
};

TEST_F(EffectsTest, APoolHandsOutCopiesOfItsOwnKindByIndexAndTakesBackTheOldestWhenAllAreOut) {
    const int sparks = AddPool("Spark", 2);
    const int holes = AddPool("Hole", 5);
    SceneObject* first = pool.Spawn(sparks, Vec3(1.0f, 2.0f, 3.0f), math::kIdentity);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Spark0");
    EXPECT_EQ(first->GetTransform().GetPosition(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(pool.Spawn(holes, Vec3(0.0f), math::kIdentity)->GetName(), "Hole0");
    EXPECT_EQ(pool.Spawn(sparks, Vec3(0.0f), math::kIdentity)->GetName(), "Spark1");
    Seconds(0.1f);
    // The pool holds two sparks and both are active, so a third request has to take one back, and
    // Spark0 was handed out first.
    EXPECT_EQ(pool.Spawn(sparks, Vec3(0.0f), math::kIdentity), first) << "both out: the oldest comes back";
    // Spark0 keeps its first place among the children although it was spawned again last.
    EXPECT_EQ(Out(), (std::vector<std::string>{"Spark0", "Hole0", "Spark1"}));
}

TEST_F(EffectsTest, ACopyGoesBackWhenItsLifetimeIsOverOrWhenItHidesItself) {
    const int sparks = AddPool("Spark", 3, 1.0f);
    SceneObject* spark = pool.Spawn(sparks, Vec3(0.0f), math::kIdentity);
    // With a lifetime of 1 second the copy is still out at 0.9 and back at 1.1.
    Seconds(0.9f);
    EXPECT_TRUE(spark->IsActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(spark->IsActiveSelf());
    EXPECT_EQ(pool.Spawn(sparks, Vec3(0.0f), math::kIdentity), spark) << "a returned copy is used again";
    // A copy that switches itself off counts as returned: the pool has room for three, yet the
    // same one comes out again.
    spark->SetActive(false);
    EXPECT_EQ(pool.Spawn(sparks, Vec3(0.0f), math::kIdentity), spark);
}

TEST_F(EffectsTest, AnIndexWithoutAPoolSpawnsNothingAndIsReported) {
    AddPool("Spark", 1);
    // With one pool, 0 is the only valid index.
    EXPECT_EQ(pool.Spawn(3, Vec3(0.0f), math::kIdentity), nullptr);
    EXPECT_TRUE(Log::Contains(
        "ObjectPool on 'Pool': cannot spawn from pool 3 (there are 1 pools); nothing is spawned"));
}

class WeaponEffectsTest : public EffectsTest {
protected:
    WeaponEffectsTest() {
        // The rig comes first because `walker`, which it sets up, is handed to the effects at the
        // end.
        BuildRig();
        effects = &scene().CreateObject("Effects").AddComponent<WeaponEffects>();
        effects->fleshImpactPoolIndex = AddPool("Blood", 3);
        effects->impactPoolIndex = AddPool("Dust", 3);
        effects->bulletMarkPoolIndex = AddPool("Hole", 3);
        // Lifetime 0 sets no time limit, so a tracer goes back only when it hides itself.
        effects->tracerPoolIndex = AddPool("Tracer", 3, 0.0f, [](SceneObject& copy) {
            copy.AddComponent<LineRenderer>();
            copy.AddComponent<Tracer>();
        });
        effects->walker = walker;
    }
    SphereCollider& Surface(const std::string& tag) {
        SceneObject& object = scene().CreateObject("Surface");
        object.SetTag(tag);
        return object.AddComponent<SphereCollider>();
    }

    WeaponEffects* effects = nullptr;
};

TEST_F(WeaponEffectsTest, TheImpactIsChosenByTheStruckSurface) {
    struct Case {
        const char* tag;
        const char* impact;
    };
    // Cases that share a pool count on in it: Flesh and Head take Blood0 and Blood1, Untagged and
    // Water take Dust0 and Dust1. Each pool holds three copies, so none is reused and the newest
    // is last in Out.
    for (const Case& c : {Case{"Flesh", "Blood0"}, Case{"Head", "Blood1"}, Case{"Untagged", "Dust0"},
                          Case{"Water", "Dust1"}}) {
        effects->ImpactEffects(&Surface(c.tag), Vec3(0.0f, 1.0f, 5.0f), false, false, math::kUp);
        EXPECT_EQ(Out().back(), c.impact) << c.tag;
    }
    SceneObject* impact = scene().FindObject("Dust1");
    EXPECT_EQ(impact->GetTransform().GetPosition(), Vec3(0.0f, 1.0f, 5.0f));
    EXPECT_NEAR(impact->GetTransform().Forward().y, 1.0f, 1e-5f) << "it faces out of the surface";
}

TEST_F(WeaponEffectsTest, ABulletLeavesAMarkOnTheSurfaceThatMovesWithItAndAMeleeHitNone) {
    SphereCollider& wall = Surface("Untagged");
    RaycastHit hit;
    hit.point = Vec3(0.0f, 0.0f, 10.0f);
    // The shot travels along +z, so the surface faces back along -z.
    hit.normal = -math::kForward;
    hit.transform = &wall.GetTransform();
    // The second argument marks a melee hit, which must take nothing from the pool.
    effects->BulletMarks(hit, true);
    EXPECT_TRUE(Out().empty());
    effects->BulletMarks(hit, false);
    SceneObject* mark = scene().FindObject("Hole0");
    ASSERT_NE(mark, nullptr);
    // The mark now hangs below the wall instead of the pool, which is why it follows when the wall
    // is moved.
    EXPECT_EQ(&mark->GetTransform().Root(), &wall.GetTransform());
    // The mark is lifted 0.01 along the normal: 10 - 0.01 = 9.99.
    EXPECT_NEAR(mark->GetTransform().GetPosition().z, 9.99f, 1e-4f) << "just off the surface";
    EXPECT_NEAR(mark->GetTransform().Forward().z, 1.0f, 1e-5f) << "its face toward the shooter";
    wall.GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_NEAR(mark->GetTransform().GetPosition().x, 5.0f, 1e-4f);
}

TEST_F(WeaponEffectsTest, ATracerSetsOffAheadOfTheMuzzleAndFliesToItsRange) {
    // The two distances are the start offsets above and under water; here 2 applies, and after
    // `holdingBreath` is set below, 0.5.
    effects->BulletTracers(math::kForward, Vec3(0.0f), 2.0f, 0.5f, true);
    SceneObject* tracer = scene().FindObject("Tracer0");
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(tracer->GetTransform().GetPosition(), Vec3(0.0f, 0.0f, 2.0f));
    Frames(10);
    EXPECT_GT(tracer->GetTransform().GetPosition().z, 40.0f) << "it flies along the shot";
    const LineRenderer& streak = *tracer->GetComponent<LineRenderer>();
    ASSERT_EQ(streak.GetPositionCount(), 2);
    // The streak's two ends lie 3 units apart.
    EXPECT_NEAR(math::Distance(streak.GetPosition(0), streak.GetPosition(1)), 3.0f, 1e-3f);
    Seconds(1.0f);
    EXPECT_FALSE(tracer->IsActiveSelf()) << "back in the pool past its range";

    // The effects read this flag through their `walker` as the sign of being under water.
    walker->holdingBreath = true;
    effects->BulletTracers(math::kForward, Vec3(0.0f), 2.0f, 0.5f, true);
    EXPECT_EQ(tracer->GetTransform().GetPosition(), Vec3(0.0f, 0.0f, 0.5f)) << "under water it starts closer";
}

TEST_F(EffectsTest, AShellFromThePoolSpinsAndGoesBackAfterItsDuration) {
    // With a single copy in the pool, the last check can only succeed if the shell has really come
    // back.
    const int shells = AddPool("Shell", 1, 0.0f, [](SceneObject& copy) {
        copy.AddComponent<SphereCollider>().radius = 0.01f;
        // Without gravity the shell does not drop while its duration runs.
        copy.AddComponent<Rigidbody>().useGravity = false;
        copy.AddComponent<ShellEjection>();
    });
    SceneObject* shell = pool.Spawn(shells, Vec3(0.0f, 2.0f, 0.0f), math::kIdentity);
    ASSERT_NE(shell, nullptr);
    SceneObject& body = scene().CreateObject("PlayerBody");
    const SphereCollider& playerCollider = body.AddComponent<SphereCollider>();
    ShellEjection& ejection = *shell->GetComponent<ShellEjection>();
    // The player object and the duration have to be set before InitializeShell, which puts them to
    // use.
    ejection.playerObj = &body;
    ejection.duration = 2.0f;
    ejection.InitializeShell();
    EXPECT_TRUE(Physics::IsCollisionIgnored(*shell->GetComponent<SphereCollider>(), playerCollider))
        << "a shell never strikes the player who fired it";
    Frames(2);
    EXPECT_GT(math::Length(shell->GetComponent<Rigidbody>()->GetAngularVelocity()), 0.0f);
    // Together with the two frames this ends shortly before the duration of 2 seconds, and the
    // next step of 0.4 goes past it.
    Seconds(1.8f);
    EXPECT_TRUE(shell->IsActiveSelf());
    Seconds(0.4f);
    EXPECT_FALSE(shell->IsActiveSelf());
    EXPECT_EQ(pool.Spawn(shells, Vec3(0.0f), math::kIdentity), shell) << "the next shot's shell is the same";
}

}  // namespace
}  // namespace platform
