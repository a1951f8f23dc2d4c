// Kit enemies: once alerted with the player in range they shoot the player down over time; out of range or
// unalerted they hold fire; their death stops them and is announced once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "tests/kit/EnemyFixture.h"

namespace platform {
namespace {

// Plays out fights between kit enemies and the player in stepped game time and records what
// reaches the player. The constructor hooks two player signals: health updates append to `hits`,
// while death notices raise `deathNotices` and the first one fixes `deathAt`. A test places an
// enemy, usually calls Alert to give it a range, advances with Seconds or Frames, then compares
// these records with hit points and the enemy's own state. The audio device belongs to the fixture
// because one test also listens to the mixed sound.
class AITest : public EnemyFixture {
protected:
    AITest() {
        // The event belongs to the class, not to one player, so the connection is held in a
        // member: the callback captures this fixture and must not outlive it.
        health_ = FPSPlayer::OnUpdateHealth.Add([this](float value) { hits.push_back(value); });
        player->onDeath.AddListener([this] {
            // Notices repeat while the player is dead, so only the first may set the time; -1
            // means no death yet.
            if (deathAt < 0.0f) {
                deathAt = Time::Now();
            }
            ++deathNotices;
        });
    }
    // A destructor body runs before the members are destroyed, so `device_` still exists during
    // the unload.
    ~AITest() override { engine_.GetScenes().UnloadCurrent(); }  // the sources go before the device

    // Seconds of game time until the player's death notification, stepping at most `limit` seconds.
    float SecondsUntilDeath(float limit) {
        const float start = Time::Now();
        while (deathAt < 0.0f && Time::Now() - start < limit) {
            Seconds(1.0f);
        }
        // The result is negative when the limit passes without a death: with a start at 10 it is
        // -1 - 10 = -11, which the caller's check for at least 0 catches.
        return deathAt - start;
    }

    NullAudioDevice device_{engine_};
    std::vector<float> hits;
    float deathAt = -1.0f;
    int deathNotices = 0;

private:
    ScopedConnection health_;
};

TEST_F(AITest, AnAlertedEnemyWithinRangeShootsThePlayerDownOverTime) {
    AI& enemy = AddEnemy(30.0f);
    Alert(enemy, 50.0f);
    Seconds(10.0f);
    ASSERT_FALSE(hits.empty()) << "an alerted enemy in range hits the player";
    EXPECT_GT(player->hitPoints, 50.0f) << "but not at once: the player has time to act";
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_LT(hits[i], hits[i - 1]) << "each hit lowers the health";
    }

    const float seconds = SecondsUntilDeath(200.0f);
    EXPECT_GE(seconds, 0.0f) << "the player was shot down";
    EXPECT_LT(player->hitPoints, 1.0f);
    EXPECT_LE(hits.back(), 0.0f);
    // The 10 seconds played before the measurement are added back, so the bounds apply to the time
    // since the alert: a measured 15 counts as 25.
    EXPECT_GT(seconds + 10.0f, 20.0f) << "a passive player lasts some tens of seconds";
    EXPECT_LT(seconds + 10.0f, 120.0f);
    const std::size_t hitsAtDeath = hits.size();
    Seconds(10.0f);
    EXPECT_EQ(hits.size(), hitsAtDeath) << "no shots at a dead player";
    EXPECT_GT(deathNotices, 1) << "the notification repeats while the player is dead";

    Hit(DamageOf(enemy), 100.0f);
    Hit(DamageOf(enemy), 100.0f);
    EXPECT_EQ(diedEvents, 1) << "the enemy's death is announced once";
}

TEST_F(AITest, AnEnemyOutOfRangeOrNotAlertedHoldsFire) {
    AI& far = AddEnemy(80.0f, "Far");
    Alert(far, 50.0f);
    // Nearer than the other enemy but never given to Alert, so one enemy tests distance and the
    // other tests alerting.
    AI& quiet = AddEnemy(10.0f, "Quiet");
    Seconds(60.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(far.targetVisible);
    EXPECT_FALSE(quiet.pursueTarget);
    EXPECT_TRUE(quiet.heardPlayer) << "it hears the player all the same";
}

TEST_F(AITest, TheShotsSoundAndFlashAtTheFireRate) {
    AI& enemy = AddEnemy(30.0f);
    SceneObject& flash = scene().CreateObject("Flash", &enemy.GetTransform());
    flash.SetActive(false);
    enemy.muzzleFlash = &flash;
    AudioSource& sound = enemy.GetSceneObject().AddComponent<AudioSource>();
    sound.SetClip(AudioClip::Tone("shot", 0.5, Mixer::kDefaultSampleRate, 440.0, 0.5f));
    enemy.fireSound = &sound;
    // Shots that cannot hit keep the player at full health, so the enemy has a live target for the
    // whole test.
    enemy.hitChance = 0.0f;
    Alert(enemy, 50.0f);
    Frames(1);
    std::vector<float> flashes;
    // Shots fall at about 2, 4 and 6 seconds; the 420 frames end before a fourth at 8.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        // Only the change from hidden to shown counts, since a flash that stays up for several
        // frames is still one shot.
        const bool wasShown = flash.IsActiveSelf();
        Frames(1);
        if (flash.IsActiveSelf() && !wasShown) {
            flashes.push_back(Time::Now());
        }
    }
    ASSERT_EQ(flashes.size(), 3u) << "a shot every 2 seconds, the first 2 seconds after it saw the player";
    EXPECT_NEAR(flashes[1] - flashes[0], 2.0f, 0.05f);
    Seconds(0.2f);
    EXPECT_FALSE(flash.IsActiveSelf()) << "the flash is only a moment";
    // The clip lasts half a second and shots are 2 seconds apart, so the mix has to be taken right
    // as a new flash appears or it could be silent.
    while (!flash.IsActiveSelf()) {
        Frames(1);
    }
    // Two channels of 480 frames make 960 samples.
    std::vector<float> mix(2 * 480);
    device_.GetMixer().Render(480, mix.data());
    EXPECT_TRUE(std::any_of(mix.begin(), mix.end(), [](float sample) { return sample != 0.0f; }))
        << "the shot is heard";
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f) << "no shot hits with a hit chance of 0";
}

TEST_F(AITest, ItsDeathStopsItAndIsAnnouncedOnce) {
    AI& enemy = AddEnemy(30.0f);
    Alert(enemy, 50.0f);
    Seconds(5.0f);
    ChestOf(enemy).ApplyDamage(100.0f, math::kForward, Vec3(0.0f), nullptr, true, false);
    ChestOf(enemy).ApplyDamage(100.0f, math::kForward, Vec3(0.0f), nullptr, true, false);
    EXPECT_EQ(diedEvents, 1);
    EXPECT_FALSE(enemy.IsEnabled());
    const float hitPoints = player->hitPoints;
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, hitPoints) << "a dead enemy fires no more";
}

TEST_F(AITest, APursuingEnemyTurnsToThePlayer) {
    AI& enemy = AddEnemy(30.0f);
    // Turned sideways first, so that facing the player, who stands toward negative z, takes a real
    // turn.
    enemy.GetTransform().SetRotation(math::EulerToQuat(Vec3(0.0f, 90.0f, 0.0f)));
    Alert(enemy, 50.0f);
    Seconds(3.0f);
    EXPECT_NEAR(enemy.GetTransform().Forward().z, -1.0f, 1e-3f) << "it faces the player behind it";
}

}  // namespace
}  // namespace platform
