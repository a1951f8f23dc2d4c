// The body parts of kit-driven characters (hits, sounds, achievements, fallen bodies) and the breakable
// object linked to a person.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "platform/kit/AI.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/GameServices.h"
#include "platform/store/Prefs.h"
#include "targets/BreakableWithPerson.h"
#include "targets/LocationDamageModified.h"
#include "tests/targets/CharacterFixture.h"

namespace platform {
namespace {

using SingleSceneTemplate::Constants;

// Hits enter through a body part, which passes the damage on to the character's root, so the tests
// hit a part and then read the hit points from the root. Sounds and achievement requests are
// observed through the sound manager and the recorded service calls.
class DamageHitZoneTest : public CharacterFixture {
protected:
    // A kit character: damage and AI on its root, which find each other when created; one body part per
    // call of AddPart.
    SceneObject& AddKitCharacter(const std::string& name, const Vec3& position = Vec3(0.0f)) {
        SceneObject& root = scene().CreateObject(name);
        root.SetActive(false);
        root.GetTransform().SetPosition(position);
        root.AddComponent<CharacterDamage>().removeBodyDelay = -1.0f;
        root.AddComponent<AI>();
        root.SetActive(true);
        return root;
    }
    LocationDamageModified& AddPart(SceneObject& root, const std::string& name, bool head = false) {
        SceneObject& part = scene().CreateObject(name, &root.GetTransform());
        part.AddComponent<BoxCollider>();
        LocationDamageModified& location = part.AddComponent<LocationDamageModified>();
        // The link is made by hand from the root, so the root must already carry its AI. Without
        // the link a part ignores its hits.
        location.AIComponent = root.GetComponent<AI>();
        location.isHeadShot = head;
        return location;
    }
    static void Hit(LocationDamageModified& part, float damage, bool isPlayer) {
        part.ApplyDamage(damage, Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f), nullptr, isPlayer, false);
    }
    static float HitPointsOf(const SceneObject& root) {
        return root.GetComponent<CharacterDamage>()->hitPoints;
    }
    static std::vector<std::string> Unlocked() {
        std::vector<std::string> ids;
        // The ids keep the order in which they were requested, so comparisons against this list
        // check the order as well.
        for (const GameServiceCall& call : GameServices::Calls()) {
            if (call.hook == "UnlockAchievement") {
                ids.push_back(call.arguments.at(0));
            }
        }
        return ids;
    }
};

TEST_F(DamageHitZoneTest, APartWithoutItsAIReportsTheHitAndIgnoresIt) {
    SoundManager& sounds = AddSoundManager();
    SceneObject& root = AddKitCharacter("Gangster");
    LocationDamageModified& part = AddPart(root, "Torso");
    part.AIComponent = nullptr;

    // A hit by the player for 40 would normally leave 60 hit points, play the body sound and
    // request an achievement, so each check below would catch a part that did not stop early.
    Hit(part, 40.0f, true);
    EXPECT_TRUE(Log::Contains(LocationDamageModified::kMissingAIMessage));
    EXPECT_FLOAT_EQ(HitPointsOf(root), 100.0f);
    EXPECT_FALSE(Played(sounds.bodyShot));
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(DamageHitZoneTest, HitsNotByThePlayerDamageSilently) {
    SoundManager& sounds = AddSoundManager();
    SceneObject& root = AddKitCharacter("Gangster");
    // A head part is used, and still exactly 40 of the 100 points are lost: being the head adds
    // nothing to the damage, and without the player there is no head sound either.
    Hit(AddPart(root, "Head", true), 40.0f, false);
    EXPECT_FLOAT_EQ(HitPointsOf(root), 60.0f);
    EXPECT_FALSE(Played(sounds.headShot));
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(DamageHitZoneTest, ThePlayersHitsSoundByPartAndAskForTheAchievementsNotYetStored) {
    const std::string firstKill = Constants::GetAchievementID(Constants::AchievementID::FirstKill);
    const std::string firstHead = Constants::GetAchievementID(Constants::AchievementID::FirstHeadShot);
    struct Case {
        bool head;
        bool stored;  // both achievement keys hold 1
        bool headSound;
        std::vector<std::string> unlocked;
    };
    // A head shot asks for the head achievement first and the kill second, while a body shot asks
    // only for the kill. Stored keys silence the requests but not the sounds.
    const std::array<Case, 4> cases = {{
        {true, false, true, {firstHead, firstKill}},
        {false, false, false, {firstKill}},
        {true, true, true, {}},
        {false, true, false, {}},
    }};
    for (const Case& c : cases) {
        // The store and the recorded calls start empty in each round. Otherwise keys stored in the
        // third case would silence the fourth whatever its own setting, and old requests would be
        // counted again.
        Prefs::Use(PrefsStore::InMemory());
        if (c.stored) {
            Prefs::SetInt(Constants::firstKill, 1);
            Prefs::SetInt(Constants::firstHeadshot, 1);
        }
        GameServices::Clear();
        SoundManager& sounds = AddSoundManager();
        SceneObject& root = AddKitCharacter("Gangster");
        // Ten points leave the character alive at 90, so the requests come from the hit itself and
        // not from a death.
        Hit(AddPart(root, "Part", c.head), 10.0f, true);

        EXPECT_FLOAT_EQ(HitPointsOf(root), 90.0f);
        EXPECT_EQ(Played(sounds.headShot), c.headSound);
        EXPECT_EQ(Played(sounds.bodyShot), !c.headSound);
        EXPECT_EQ(Unlocked(), c.unlocked) << "head " << c.head << ", stored " << c.stored;
        // The part only reads the keys, so a round that began without them must still find 0 after
        // the request.
        EXPECT_EQ(Prefs::GetInt(Constants::firstKill, 0), c.stored ? 1 : 0) << "the keys are not written";
        // Each round adds its own sound manager, so the old one is destroyed and a frame stepped
        // before the next is made. Otherwise a hit could sound through the earlier round's
        // sources.
        scene().Destroy(sounds.GetSceneObject());
        Frames(1);
    }
}

TEST_F(DamageHitZoneTest, ALivingPartStopsCollidingWithADeadBodyButNotWithTheLiving) {
    SceneObject& walker = AddKitCharacter("Walker");
    LocationDamageModified& walkerPart = AddPart(walker, "Leg");
    // The walker's part is the one with a body, and without gravity it stays between the other two
    // for the frames that follow.
    walkerPart.GetSceneObject().AddComponent<Rigidbody>().useGravity = false;
    SceneObject& living = AddKitCharacter("Living", Vec3(0.0f, 0.0f, 0.5f));
    LocationDamageModified& livingPart = AddPart(living, "Leg");
    // The dead character stands as far from the walker as the living one, half a unit on the other
    // side, so being dead is the only difference that can decide which collision is ignored.
    SceneObject& dead = AddKitCharacter("Dead", Vec3(0.0f, 0.0f, -0.5f));
    LocationDamageModified& deadPart = AddPart(dead, "Leg");
    Hit(deadPart, 100.0f, false);
    // A disabled AI is the sign of death here. If the hit of 100 had not killed, the checks below
    // would say nothing about dead bodies, so the test ends at once.
    ASSERT_FALSE(dead.GetComponent<AI>()->IsEnabled());

    // Hitting the dead part does not touch the walker's, so the walker needs a few frames of its
    // own to meet the body and begin to ignore it.
    Frames(3);
    const auto& walkerCollider = *walkerPart.GetSceneObject().GetComponent<Collider>();
    EXPECT_TRUE(
        Physics::IsCollisionIgnored(walkerCollider, *deadPart.GetSceneObject().GetComponent<Collider>()));
    EXPECT_FALSE(
        Physics::IsCollisionIgnored(walkerCollider, *livingPart.GetSceneObject().GetComponent<Collider>()));
}

TEST_F(DamageHitZoneTest, OnlyItsOwnDamageOperationAnnouncesTheLinkedPerson) {
    SceneObject& person = scene().CreateObject("Hostage");
    BreakableWithPerson& glass = scene().CreateObject("Window").AddComponent<BreakableWithPerson>();
    glass.enemy = &person.GetTransform();
    struct Heard {
        Transform* obj;
        bool head;
        bool body;
        Vec3 dir;
        Vec3 from;
    };
    std::vector<Heard> heard;
    const ScopedConnection listening =
        BreakableWithPerson::OnEnemyHit.Add([&](Transform* obj, bool head, bool body, Vec3 dir, Vec3 from) {
            heard.push_back({obj, head, body, dir, from});
            // The handler runs inside ApplyDamage, so reading the full 150 here and 100 after the
            // call proves that the announcement comes before the damage is taken.
            EXPECT_FLOAT_EQ(glass.hitPoints, 150.0f) << "announced before the damage";
        });

    glass.ApplyDamage(50.0f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].obj, &person.GetTransform());
    // The object's damage call carries only an amount, so the announcement is fixed: a body hit,
    // never a head hit, with zero vectors for direction and origin.
    EXPECT_FALSE(heard[0].head);
    EXPECT_TRUE(heard[0].body);
    EXPECT_EQ(heard[0].dir, Vec3(0.0f));
    EXPECT_EQ(heard[0].from, Vec3(0.0f));
    EXPECT_FLOAT_EQ(glass.hitPoints, 100.0f);

    // The cast picks the base class's operation. This holds only while the derived one hides it
    // and does not override it: as a virtual override it would be called here too and announce a
    // second hit. The 100 points left are used up exactly, which breaks the object.
    static_cast<BreakableObject&>(glass).ApplyDamage(100.0f);
    EXPECT_EQ(heard.size(), 1u) << "the kit's own damage operation announces nothing";
    EXPECT_TRUE(glass.broken);
}

}  // namespace
}  // namespace platform
