// Kit characters: damage, one death with its pose and event, removal, and hits through body parts.
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "tests/kit/EnemyFixture.h"

namespace platform {
namespace {

// Checks how a kit character loses hit points, dies and leaves its body, on enemies from
// EnemyFixture. Hits go either straight to CharacterDamage through Hit or through the chest's
// LocationDamage, which passes them on to the same component. Death is then read from the hit
// points, the `diedEvents` count, the AI's enabled state and the pose. A character starts with 100
// hit points, so a single hit of 100 kills in the tests about what follows death.
class CharacterDamageTest : public EnemyFixture {};

TEST_F(CharacterDamageTest, DamageLowersHitPointsAndTheCharacterDiesOnceAtZero) {
    AI& ai = AddEnemy(10.0f);
    CharacterDamage& character = DamageOf(ai);
    Hit(character, 40.0f);
    Hit(character, 40.0f);
    EXPECT_FLOAT_EQ(character.hitPoints, 20.0f);
    EXPECT_FALSE(character.IsDead());
    EXPECT_EQ(diedEvents, 0);
    // The two hits before left 100 - 80 = 20, so this one overshoots by 20 and the result has to
    // be clamped.
    Hit(character, 40.0f);
    EXPECT_TRUE(character.IsDead());
    EXPECT_FLOAT_EQ(character.hitPoints, 0.0f) << "never below 0";
    EXPECT_EQ(diedEvents, 1);
    EXPECT_FALSE(ai.IsEnabled()) << "the AI acts only while the character lives";
    Hit(character, 40.0f);
    EXPECT_EQ(diedEvents, 1) << "a dead character dies no second time";
}

TEST_F(CharacterDamageTest, WithoutADeathClipTheCharacterFallsFlat) {
    AI& ai = AddEnemy(10.0f);
    Hit(DamageOf(ai), 100.0f);
    // An upright body has an up vector with y = 1; y = 0 means it lies level.
    EXPECT_NEAR(ai.GetTransform().Up().y, 0.0f, 1e-5f);
}

TEST_F(CharacterDamageTest, TheDeathClipPlaysWhenTheCharacterHasIt) {
    AI& ai = AddEnemy(10.0f);
    Animation& animation = ai.GetSceneObject().AddComponent<Animation>();
    // The clip has no curves and so cannot move the body itself: if the character still stands
    // upright afterwards, the fallback fall was not applied on top of the clip.
    animation.AddClip(std::make_shared<AnimationClip>(
        "Die", 1.0f, WrapMode::ClampForever, std::vector<AnimationCurve>{}, std::vector<AnimationEvent>{}));
    DamageOf(ai).deathClip = "Die";
    Hit(DamageOf(ai), 100.0f);
    EXPECT_TRUE(animation.IsPlaying("Die"));
    EXPECT_NEAR(ai.GetTransform().Up().y, 1.0f, 1e-5f) << "the clip is the pose";
}

TEST_F(CharacterDamageTest, AMissingDeathClipIsReportedAndTheCharacterFallsFlat) {
    AI& ai = AddEnemy(10.0f);
    // Only the name is set and no Animation is added, so there is nothing to play it.
    DamageOf(ai).deathClip = "Die";
    Hit(DamageOf(ai), 100.0f);
    EXPECT_TRUE(
        Log::Contains("CharacterDamage on 'Enemy': no death clip 'Die' to play; the character falls flat "
                      "instead"));
    EXPECT_NEAR(ai.GetTransform().Up().y, 0.0f, 1e-5f);
}

TEST_F(CharacterDamageTest, TheBodyIsRemovedAfterTheDelayOrKept) {
    AI& removed = AddEnemy(10.0f, "Removed");
    AI& kept = AddEnemy(10.0f, "Kept");
    DamageOf(removed).removeBodyDelay = 3.0f;
    // A negative delay means the body stays for good.
    DamageOf(kept).removeBodyDelay = -1.0f;
    Hit(DamageOf(removed), 100.0f);
    Hit(DamageOf(kept), 100.0f);
    // The checks at 2.5 and 3.5 seconds lie on either side of the delay of 3.
    Seconds(2.5f);
    EXPECT_NE(scene().FindObject("Removed"), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(scene().FindObject("Removed"), nullptr);
    EXPECT_NE(scene().FindObject("Kept"), nullptr);
}

TEST_F(CharacterDamageTest, ABodyPartPassesItsHitOnScaledByItsMultiplier) {
    AI& ai = AddEnemy(10.0f);
    LocationDamage& chest = ChestOf(ai);
    chest.damageMultiplier = 2.0f;
    // 30 doubled is 60, which leaves 100 - 60 = 40.
    chest.ApplyDamage(30.0f, math::kForward, Vec3(0.0f), nullptr, true, false);
    EXPECT_FLOAT_EQ(DamageOf(ai).hitPoints, 40.0f);
}

TEST_F(CharacterDamageTest, ABodyPartWithoutItsAIIsReportedAndIgnoresTheHit) {
    AI& ai = AddEnemy(10.0f);
    // Undoes the link that AddEnemy made. ChestOf finds the part through the transform, so the hit
    // can still be delivered to it.
    ChestOf(ai).aiComponent.Reset();
    ChestOf(ai).ApplyDamage(30.0f, math::kForward, Vec3(0.0f), nullptr, true, false);
    EXPECT_FLOAT_EQ(DamageOf(ai).hitPoints, 100.0f);
    EXPECT_TRUE(
        Log::Contains("LocationDamage on 'Enemy/Chest': no AI with a CharacterDamage to pass the hit to; the "
                      "hit is ignored"));
}

}  // namespace
}  // namespace platform
