// A scripted character's hit points, its one death and its head-shot flag.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Listeners.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "targets/CharacterBehaviour.h"
#include "targets/TarnCharacterDamage.h"
#include "tests/targets/CharacterFixture.h"

namespace platform {
namespace {

// Drives a character's damage component with direct hits and checks the stored hit points, the
// death event and what follows from it. The constructor binds OnDie to the behaviour by handler
// name and then adds a counter in code, so one hit can be judged by hitPoints, isDead and deaths_
// together. Where the body is due to vanish, the test takes a Ref before the hit and then steps
// the engine, because a plain reference could not be asked whether its object still exists.
class DamageTest : public CharacterFixture {
protected:
    // The character's own behaviour bound to its OnDie as a scene binds it, and a counter of deaths.
    DamageTest() : character_(AddCharacter()), damage_(DamageOf(character_)) {
        damage_.OnDie.bound.push_back(Listener{&character_, "TarnCharacterDamage_onDie",
                                               Ref<SceneObject>(&character_.GetSceneObject())});
        damage_.OnDie.AddListener([this] { ++deaths_; });
    }

    void Hit(float amount) {
        damage_.ApplyDamage(amount, Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f), nullptr, true, false, nullptr, 0.0f);
    }
    Collider& Part(const std::string& name, const std::string& tag) {
        SceneObject& part = scene().CreateObject(name, &character_.GetTransform());
        part.SetTag(tag);
        return part.AddComponent<SphereCollider>();
    }

    CharacterBehaviour& character_;
    TarnCharacterDamage& damage_;
    int deaths_ = 0;
};

TEST_F(DamageTest, TheHitThatBringsHitPointsToZeroKillsOnceAndStoresZero) {
    struct Case {
        std::vector<float> hits;
        int killingHit;  // 1-based
    };
    const std::array<Case, 4> cases = {{
        {{100.0f}, 1},
        {{40.0f, 60.0f}, 2},
        {{40.0f, 40.0f, 40.0f}, 3},
        {{99.0f, 0.5f, 250.0f, 10.0f}, 3},
    }};
    for (const Case& c : cases) {
        // One character serves all the cases: no frame is stepped in this loop, so its delayed
        // removal never comes due. Refilling hitPoints is enough to let it die again.
        damage_.hitPoints = 100.0f;
        deaths_ = 0;
        int killedBy = 0;
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            Hit(c.hits[i]);
            // Keeps only the first killing hit. With 40, 40, 40 the points go 60, 20, 0, so
            // killedBy is 3; the 10 that follows 250 in the last case must not add a death.
            if (deaths_ == 1 && killedBy == 0) {
                killedBy = static_cast<int>(i) + 1;
            }
        }
        EXPECT_EQ(killedBy, c.killingHit) << "case with " << c.hits.size() << " hits";
        EXPECT_EQ(deaths_, 1);
        EXPECT_EQ(damage_.hitPoints, 0.0f) << "never negative";
    }
}

TEST_F(DamageTest, DeathReachesTheBoundBehaviourAndLaterHitsChangeNothing) {
    Hit(40.0f);
    EXPECT_FLOAT_EQ(damage_.hitPoints, 60.0f);
    EXPECT_FALSE(character_.isDead);
    Hit(60.0f);
    EXPECT_TRUE(character_.isDead);
    EXPECT_EQ(PlayingClip(character_), "standing_death_forward_01");

    Hit(50.0f);
    EXPECT_EQ(deaths_, 1);
    EXPECT_EQ(damage_.hitPoints, 0.0f);
}

TEST_F(DamageTest, TheHeadShotFlagIsSetByAHeadHitAndNeverCleared) {
    Collider& head = Part("Head", TarnCharacterDamage::kHeadTag);
    Collider& body = Part("Torso", "Flesh");

    // Asking is what records: isHeadshot answers for the collider given and sets hitHeadShot on a
    // head. The body is asked first to show that it leaves the flag alone.
    EXPECT_FALSE(damage_.isHeadshot(body));
    EXPECT_FALSE(damage_.hitHeadShot);
    EXPECT_TRUE(damage_.isHeadshot(head));
    Hit(40.0f);
    EXPECT_FALSE(damage_.isHeadshot(body));
    Hit(60.0f);
    EXPECT_TRUE(damage_.hitHeadShot) << "a body hit that kills leaves it a head-shot death";
    EXPECT_EQ(deaths_, 1);
}

TEST_F(DamageTest, TheDeadCharacterIsDestroyedFiveSecondsOfGameTimeLater) {
    const Ref<SceneObject> body = &character_.GetSceneObject();
    Time::SetScale(0.5f);
    Hit(100.0f);

    Seconds(10.0f - 0.1f);  // 4.95 s of game time
    EXPECT_TRUE(body.IsAlive());
    Seconds(0.2f);
    EXPECT_FALSE(body.IsAlive());
}

TEST_F(DamageTest, ACharacterWithoutListenersStillDiesAndGoes) {
    damage_.OnDie.bound.clear();
    const Ref<SceneObject> body = &character_.GetSceneObject();
    Hit(100.0f);
    EXPECT_EQ(damage_.hitPoints, 0.0f);
    // The behaviour hears of a death only through the bound listener, so isDead stays false, while
    // the removal after five seconds goes ahead without it.
    EXPECT_FALSE(character_.isDead);
    Seconds(5.1f);
    EXPECT_FALSE(body.IsAlive());
}

}  // namespace
}  // namespace platform
