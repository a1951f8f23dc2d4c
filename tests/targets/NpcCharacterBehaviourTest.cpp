// A kit-driven enemy: the alert that widens its AI's ranges, its fire at the player and its one death.
#include <gtest/gtest.h>

#include "platform/kit/AI.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "targets/CommonCharacterBehaviour.h"
#include "targets/LocationDamageModified.h"
#include "targets/NPCCharacterBehaviour.h"
#include "tests/targets/CharacterFixture.h"

namespace platform {
namespace {

// The player 30 units in front of a kit enemy made from the content's template, whose every shot hits.
constexpr const char* kStandOff = R"([
  {"name": "Player", "position": [0, 0, 30], "components": {"FPSPlayer": {}}},
  {"name": "Gangster", "template": "HumanoidKitEnemy",
   "components": {"AI": {"hitChance": 1, "fireRate": 2, "damagePerHit": 10},
                  "NPCCharacterBehaviour": {"ShootRange": 40, "AttackRange": 50}}}
])";

class NpcCharacterBehaviourTest : public CharacterFixture {
protected:
    void SetUp() override {
        LoadScene(kStandOff);
        player_ = Find("Player").GetComponent<FPSPlayer>();
        gangster_ = &Find("Gangster");
        ai_ = gangster_->GetComponent<AI>();
        player_->onDeath.AddListener([this] { ++deathNotices_; });
        CharacterDamage::OnCharacterDied.Add([this] { ++kills_; });
    }

    // Alerted through the base class, as the level script does.
    void Alert() { gangster_->GetComponent<CommonCharacterBehaviour>()->onAlert(); }
    LocationDamageModified& Head() {
        return *Find("Gangster/Model/Torso/Head").GetComponent<LocationDamageModified>();
    }

    FPSPlayer* player_ = nullptr;
    SceneObject* gangster_ = nullptr;
    AI* ai_ = nullptr;
    int deathNotices_ = 0;
    int kills_ = 0;
};

TEST_F(NpcCharacterBehaviourTest, TheFirstAlertHandsTheRangesToTheAIAndALaterOneChangesNothing) {
    EXPECT_EQ(ai_->shootRange, 0.0f);
    Alert();
    EXPECT_EQ(ai_->shootRange, 40.0f);
    EXPECT_EQ(ai_->attackRange, 50.0f);

    ai_->shootRange = 5.0f;
    Alert();
    EXPECT_EQ(ai_->shootRange, 5.0f);
}

TEST_F(NpcCharacterBehaviourTest, AnAlertedEnemyWearsThePlayerDownUntilTheDeathNotification) {
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(player_->hitPoints, 100.0f) << "quiet until alerted";

    Alert();
    Seconds(2.1f);  // the first shot comes one fire period after the player came into sight
    EXPECT_FLOAT_EQ(player_->hitPoints, 90.0f);
    EXPECT_EQ(deathNotices_, 0);

    Seconds(20.0f);
    EXPECT_LT(player_->hitPoints, 1.0f);
    EXPECT_GT(deathNotices_, 0);
    const float atDeath = player_->hitPoints;
    Seconds(10.0f);
    EXPECT_EQ(player_->hitPoints, atDeath) << "a dead player is shot no more";
}

TEST_F(NpcCharacterBehaviourTest, ItsDeathRaisesTheCharacterDiedEventOnceAndEndsTheFire) {
    Alert();
    Seconds(3.0f);
    const float before = player_->hitPoints;

    Head().ApplyDamage(60.0f, Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 0.0f, 30.0f), nullptr, true, false);
    EXPECT_EQ(kills_, 0);
    Head().ApplyDamage(60.0f, Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 0.0f, 30.0f), nullptr, true, false);
    EXPECT_EQ(kills_, 1);
    EXPECT_FALSE(ai_->IsEnabled());

    Head().ApplyDamage(60.0f, Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 0.0f, 30.0f), nullptr, true, false);
    Seconds(6.0f);
    EXPECT_EQ(kills_, 1);
    EXPECT_EQ(player_->hitPoints, before);
}

}  // namespace
}  // namespace platform
