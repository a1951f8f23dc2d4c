// The hostage level's reactions: a living hostage runs free when an enemy falls (and the hostage rules
// end), a living hostage taker shoots when an innocent falls; the dead do nothing.
#include <gtest/gtest.h>

#include "targets/HostageMechanism.h"
#include "tests/targets/VehicleAndSetPieceFixture.h"

namespace platform {
namespace {

// Calls the two alert entry points of the hostage mechanism directly and checks what they do to a
// living or a dead character. The constructor makes both characters, puts a recording level and
// the mechanism on one object, assigns the characters and starts them in their poses. Effects are
// then read from the characters' state and from the level's count of cleared hostage rules.
class HostageMechanismTest : public VehicleAndSetPieceFixture {
protected:
    HostageMechanismTest()
        : hostage_(MakeCharacter("Hostage", Vec3(0.0f), Vec3(0.0f, 0.0f, 10.0f),
                                 CharacterTypeEnum::CIVILIANFEMALE)),
          taker_(MakeCharacter("Taker", Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 10.0f))) {
        SceneObject& root = scene().CreateObject("Level");
        level_ = &root.AddComponent<RecordingLevel>();
        mechanism_ = &root.AddComponent<HostageMechanism>();
        mechanism_->hostageCharacterBehaviour = &hostage_;
        mechanism_->enemyCharacterBehaviour = &taker_;
        hostage_.startAnimState = CharacterAnimEnum::hostage_idle;
        // A start pose other than Shoot, so that the later change to Shoot can only come from the
        // alert.
        taker_.startAnimState = CharacterAnimEnum::Punching;
        hostage_.startCharacterBehaviour();
        taker_.startCharacterBehaviour();
    }

    CharacterBehaviour& hostage_;
    CharacterBehaviour& taker_;
    RecordingLevel* level_ = nullptr;
    HostageMechanism* mechanism_ = nullptr;
};

TEST_F(HostageMechanismTest, AnEnemyDeathFreesTheHostageAndEndsTheHostageRules) {
    mechanism_->AlertHostage();
    EXPECT_TRUE(hostage_.isAlerted);
    EXPECT_EQ(level_->hostageLevelClears, 1);
    Seconds(2.1f);  // her timeBeforeRun
    EXPECT_TRUE(hostage_.isRunning);
    EXPECT_TRUE(FollowerOf(hostage_).IsMoving());
}

TEST_F(HostageMechanismTest, ADeadHostageChangesNothingNotEvenTheHostageRules) {
    Kill(hostage_);
    mechanism_->AlertHostage();
    // Both effects depend on her being alive: she is not alerted, and the level is not told to
    // drop its rules either.
    EXPECT_FALSE(hostage_.isAlerted);
    EXPECT_EQ(level_->hostageLevelClears, 0);
}

TEST_F(HostageMechanismTest, AnInnocentDeathMakesTheLivingHostageTakerShoot) {
    mechanism_->AlertEnemy();
    EXPECT_EQ(taker_.CurrentAnimState(), CharacterAnimEnum::Shoot);

    // The same call as above, now on a corpse: had it still acted, Shoot would have replaced the
    // death clip.
    Kill(taker_);
    mechanism_->AlertEnemy();
    EXPECT_EQ(taker_.CurrentAnimState(), CharacterAnimEnum::front_death) << "the dead do not shoot";
    EXPECT_FALSE(hostage_.isAlerted);
}

}  // namespace
}  // namespace platform
