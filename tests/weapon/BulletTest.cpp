// Bullet time on the real physics: the rifle hands an accepted shot to the slow-motion bullet, whose flight
// and arrival deliver the hit exactly once, whatever it meets on the way.
#include <gtest/gtest.h>

#include <string>

#include "platform/kit/AI.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/physics/CapsuleCollider.h"
#include "targets/TarnCharacterDamage.h"
#include "tests/weapon/RifleFixture.h"

namespace platform {
namespace {

// A humanoid whose torso pivot stands 110 units ahead of the bullet's start.
constexpr const char* kFarHumanoid = R"(
  {"name": "Route", "components": {"PathManager": {"waypoints": [[0, 0, 110], [0, 0, 130]]}}},
  {"name": "Target", "template": "Humanoid", "position": [0, 0, 110], "rotation": [0, 180, 0],
   "components": {"SplineMove": {"path": "Route", "startAutomatically": false}}})";

// A character whose only hit zone is a sheet a hundredth of a unit thick.
constexpr const char* kThinTarget = R"(
  {"name": "Thin", "position": [0, 1.2, 30], "components": {"TarnCharacterDamage": {"hitPoints": 100}},
   "children": [{"name": "Sheet", "layer": 15, "tag": "Flesh", "scale": [1, 1, 0.01],
                 "components": {"BoxCollider": {}}}]})";

// Fires the rifle at targets in small scenes and follows the slow-motion bullet by stepping game
// time. Shoot raises BulletTimeEffect; the handler connected in SetUp either refuses, which leaves
// the hit to the rifle, or frees the bullet and passes it the hit through SetAttributes. The
// handler also counts requests and arrivals, which the tests read next to the target's hit points.
// A scene has to be open before FireAt, and tests that fire in a loop set requests back to zero
// first.
class BulletTest : public RifleFixture {
protected:
    void SetUp() override {
        connection_ = WeaponBehavior::BulletTimeEffect.Add(
            [this](WeaponEffects* effects, WeaponBehavior*, const RaycastHit& hit, SceneObject* bulletObject,
                   float damageAmt, Vec3 directionArg, Vec3 playerPos, Transform* attacker, bool isPlayer,
                   bool isExplosion) {
                ++requests;
                // Refusing returns before `bullet` is touched, so the pointer keeps its old value,
                // null in a fresh test.
                if (!accept) {
                    return false;
                }
                // What the level flow does on accepting: the bullet leaves the rifle and is shown.
                SceneObject& holder = scene().CreateObject("BulletHolder");
                // The holder takes the bullet's place before becoming its parent. From then on the
                // bullet no longer hangs under the player's camera and weapons.
                holder.GetTransform().SetPosition(bulletObject->GetTransform().GetPosition());
                bulletObject->GetTransform().SetParent(&holder.GetTransform());
                bulletObject->SetActive(true);
                bullet = bulletObject->GetComponent<Bullet>();
                bullet->SetAttributes(effects, hit, damageAmt, directionArg, playerPos, attacker, isPlayer,
                                      isExplosion);
                // Counting starts again with each launch, so tests that fire several times can
                // expect exactly one arrival per shot.
                arrivals = 0;
                arrival_ = bullet->OnBulletCollision_Event.Add([this] { ++arrivals; });
                return true;
            });
    }
    // The bullet starts 1.2 up at the player's feet position, straight in front of the torso's pivot.
    void FireAt(float height) {
        // Equal to the target's 100 hit points, so a single hit kills.
        rifle->damage = 100;
        Transform& start = Find("Player/Camera/Weapons/SlowMotionBullet").GetTransform();
        start.SetPosition(Vec3(0.0f, 1.2f, 0.0f));
        // The camera and the point aimed at share one height, which makes the shot level; the
        // bullet's own start stays at 1.2 whatever the height.
        Find("Player/Camera").GetTransform().SetPosition(Vec3(0.0f, height, 0.0f));
        Aim(Vec3(0.0f, height, 110.0f));
        Shoot();
        // A failed ASSERT here leaves only FireAt, and the calling test goes on.
        ASSERT_EQ(requests, 1);
        ASSERT_NE(bullet, nullptr);
    }
    TarnCharacterDamage& Damage(const std::string& path = "Target") {
        return *Find(path).GetComponent<TarnCharacterDamage>();
    }

    bool accept = true;
    int requests = 0;
    int arrivals = 0;
    Bullet* bullet = nullptr;
    ScopedConnection connection_;  // the level flow's stand-in

private:
    ScopedConnection arrival_;
};

TEST_F(BulletTest, AnAcceptedShotFliesATenthOfTheWayHoldsAndArrivesAtSixSecondsBeforeDamaging) {
    Open(kFarHumanoid);
    FireAt(1.2f);
    // Taken in real time, because the slowed crossing lasts longer for the player than it does in
    // game time.
    const float launchedAt = Time::RealNow();
    EXPECT_EQ(Damage().hitPoints, 100.0f) << "damaged at once";
    Transform& flying = bullet->GetTransform();
    const Vec3 hitPoint = bullet->hit.point;
    GameSeconds(3.0f);
    EXPECT_NEAR(flying.GetPosition().z, 10.0f, 0.05f);
    // The second reading, at 4.9 seconds, finds the same z as the one at 3, which is what shows
    // the hold.
    GameSeconds(1.9f);
    EXPECT_NEAR(flying.GetPosition().z, 10.0f, 0.05f) << "did not hold";
    EXPECT_TRUE(bullet->startBulletMovement);
    EXPECT_TRUE(bullet->bulletTailObject->IsActiveSelf()) << "no trail in the movement phase";
    EXPECT_EQ(Damage().hitPoints, 100.0f);
    EXPECT_LT(Time::Scale(), 1.0f + 1e-6f);
    // Game time is now 5.2, inside the crossing that runs from five to six seconds. The next step
    // brings it to 6.05, just past the arrival.
    GameSeconds(0.3f);
    EXPECT_LT(Time::Scale(), 0.5f) << "the crossing is not slowed";
    GameSeconds(0.85f);
    EXPECT_NEAR(flying.GetPosition().z, hitPoint.z, 0.5f);
    EXPECT_EQ(Damage().hitPoints, 0.0f);
    EXPECT_EQ(arrivals, 1);
    // Five seconds at full speed, then the last second of game time stretched to four.
    EXPECT_NEAR(Time::RealNow() - launchedAt, 9.0f, 0.1f);
    GameSeconds(0.2f);
    EXPECT_EQ(Time::Scale(), 1.0f) << "the flight left the game slowed";
}

TEST_F(BulletTest, ATargetGoneBeforeTheLaunchStillGetsItsFlightToTheHitPoint) {
    Open(kFarHumanoid);
    // The fixture's handler has to go first, so that the one below is the only one to answer and
    // FireAt still counts a single request.
    connection_.Disconnect();
    ScopedConnection vanish = WeaponBehavior::BulletTimeEffect.Add(
        [this](WeaponEffects* effects, WeaponBehavior*, const RaycastHit& hit, SceneObject* bulletObject,
               float damageAmt, Vec3 directionArg, Vec3 playerPos, Transform* attacker, bool isPlayer,
               bool isExplosion) {
            RaycastHit gone = hit;
            // Only the copy loses its object. The hit point stays, so the flight still has
            // somewhere to end.
            gone.object.Reset();
            bulletObject->SetActive(true);
            bullet = bulletObject->GetComponent<Bullet>();
            bullet->SetAttributes(effects, gone, damageAmt, directionArg, playerPos, attacker, isPlayer,
                                  isExplosion);
            ++requests;
            return true;
        });
    FireAt(1.2f);
    const Vec3 hitPoint = bullet->hit.point;
    GameSeconds(6.2f);
    EXPECT_NEAR(glm::length(bullet->GetTransform().GetPosition() - hitPoint), 0.0f, 0.01f);
    EXPECT_TRUE(bullet->isTargetHit);
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(BulletTest, ARefusedRequestLeavesTheHitToTheRifleAtOnce) {
    Open(kFarHumanoid);
    accept = false;
    // The steps of FireAt are repeated here because it asserts that a bullet was launched, and a
    // refused request never sets one.
    rifle->damage = 100;
    Find("Player/Camera").GetTransform().SetPosition(Vec3(0.0f, 1.2f, 0.0f));
    Aim(Vec3(0.0f, 1.2f, 110.0f));
    Shoot();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(Damage().hitPoints, 0.0f);
    EXPECT_TRUE(Played(sounds->bodyShot));
    EXPECT_FALSE(Find("Player/Camera/Weapons/SlowMotionBullet").IsActiveSelf());
}

TEST_F(BulletTest, AnAcceptedShotOnAKitCharacterFreezesItsAIUntilTheBulletKillsIt) {
    Open(
        R"({"name": "Gangster", "template": "HumanoidKitEnemy", "position": [0, 0, 110], "rotation": [0, 180, 0]})");
    AI& ai = *Find("Gangster").GetComponent<AI>();
    // Given values other than zero beforehand, so that the zero attack range after the shot can
    // only come from the launch.
    ai.shootRange = 50.0f;
    ai.attackRange = 50.0f;
    FireAt(1.2f);
    EXPECT_FALSE(ai.IsEnabled());
    EXPECT_EQ(ai.attackRange, 0.0f);
    EXPECT_EQ(ai.listenRange, 0.0f);
    CharacterDamage& damage = *Find("Gangster").GetComponent<CharacterDamage>();
    EXPECT_EQ(damage.hitPoints, 100.0f);
    // 6.2 seconds reach just past the arrival at six, so the kill belongs to the bullet.
    GameSeconds(6.2f);
    EXPECT_EQ(damage.hitPoints, 0.0f);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(BulletTest, AHeadHitRecordsTheHeadShotBeforeTheDeathAndClearsTheCorpsesHeadAndBodyColliders) {
    // At 1.68 the shot meets the head and at 1.2 the torso; the comparisons with 1.5 below tell
    // the two rounds apart.
    for (const float height : {1.68f, 1.2f}) {
        SCOPED_TRACE(height);
        requests = 0;
        Open(kFarHumanoid);
        bool headShotAtDeath = false;
        // The flag is copied while the death is being announced. Reading it after the flight would
        // not show whether it was set before or after the death.
        ScopedConnection death = Damage().OnDie.AddListener([&] { headShotAtDeath = Damage().hitHeadShot; });
        FireAt(height);
        GameSeconds(6.2f);
        EXPECT_EQ(Damage().hitPoints, 0.0f);
        EXPECT_EQ(headShotAtDeath, height > 1.5f);
        EXPECT_EQ(Played(sounds->headShot), height > 1.5f);
        for (const char* zone : {"Target/Model/Torso", "Target/Model/Torso/Head"}) {
            SceneObject& object = Find(zone);
            EXPECT_EQ(object.GetLayer(), 0) << zone;
            EXPECT_FALSE(object.GetComponent<CapsuleCollider>()->IsEnabled()) << zone;
        }
        // Both rounds open the same scene, so the first one's objects must be gone before the
        // names are looked up again.
        engine_.GetScenes().UnloadCurrent();
    }
}

TEST_F(BulletTest, AThinTargetATargetThatMovedAndALaunchInsideThePlayersRigEachTakeTheHitOnceOnArrival) {
    enum class Case { Thin, Moved, InsideRig };
    for (const Case c : {Case::Thin, Case::Moved, Case::InsideRig}) {
        SCOPED_TRACE(static_cast<int>(c));
        requests = 0;
        Open(c == Case::Thin ? kThinTarget : kFarHumanoid);
        const std::string target = c == Case::Thin ? "Thin" : "Target";
        if (c == Case::InsideRig) {
            SceneObject& body = scene().CreateObject("Body", &Find("Player").GetTransform());
            body.GetTransform().SetLocalPosition(Vec3(0.0f, 1.2f, 0.0f));
            // This capsule sits under the player at the very height the bullet starts from, so the
            // flight begins inside a collider of the player's own rig.
            body.AddComponent<CapsuleCollider>();
        }
        // One hit leaves 70 of 100 and a second would leave 40, so a double hit shows. Damage of
        // 100 would hide it behind the death.
        rifle->damage = 30;
        Transform& start = Find("Player/Camera/Weapons/SlowMotionBullet").GetTransform();
        start.SetPosition(Vec3(0.0f, 1.2f, 0.0f));
        Find("Player/Camera").GetTransform().SetPosition(Vec3(0.0f, 1.2f, 0.0f));
        // The thin target's pivot already stands at 1.2, while the humanoid's is at its feet and
        // needs the height added.
        Aim(Find(target).GetTransform().GetPosition() + Vec3(0.0f, c == Case::Thin ? 0.0f : 1.2f, 0.0f));
        Shoot();
        ASSERT_EQ(requests, 1);
        if (c == Case::Moved) {
            // Moved three units sideways after the shot was accepted. The hit must still reach the
            // target, though it no longer stands where the bullet is heading.
            Find(target).GetTransform().SetPosition(Vec3(3.0f, 0.0f, 110.0f));
        }
        GameSeconds(4.0f);
        EXPECT_EQ(Damage(target).hitPoints, 100.0f) << "hit before arriving";
        // 4 and 2.5 seconds pass the arrival at six; the 3.5 after that leave time for a second
        // hit to show.
        GameSeconds(2.5f);
        EXPECT_EQ(Damage(target).hitPoints, 70.0f);
        EXPECT_EQ(arrivals, 1);
        GameSeconds(3.5f);
        EXPECT_EQ(Damage(target).hitPoints, 70.0f) << "hit twice";
        engine_.GetScenes().UnloadCurrent();
    }
}

}  // namespace
}  // namespace platform
