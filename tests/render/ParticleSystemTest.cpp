// Particle counts over game time: bursts, the emission rate, stopping, pausing, the cycle and the time scale.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "tests/render/RenderFixture.h"

namespace platform {
namespace {

// Counts particles after whole numbers of frames. The fixture steps 64 frames to a second, so
// AddSmoke's lifetime of a quarter second is 16 frames and its rate of 16 a second is one particle
// every 4. Emit adds a burst at once, Play and Stop switch the steady emission, and ageing,
// emission and movement all advance with scaled game time. The expected counts follow from those
// frame numbers.
class ParticleSystemTest : public RenderFixture {
protected:
    // A system that waits to be told: not playing on its own, particles living a quarter second.
    ParticleSystem& AddSmoke() {
        SceneObject& object = scene().CreateObject("Smoke");
        // Inactive while the fields are set, so that playOnAwake is already false when the system
        // first wakes; added to an active object it would start at once.
        object.SetActive(false);
        ParticleSystem& smoke = object.AddComponent<ParticleSystem>();
        smoke.playOnAwake = false;
        smoke.startLifetime = 0.25f;
        smoke.emissionRate = 16.0f;  // one particle every 4 frames
        object.SetActive(true);
        return smoke;
    }
    void Frames(int count) { engine_.StepFrames(count); }
};

TEST_F(ParticleSystemTest, EmittedParticlesLiveTheirLifetimeInGameTime) {
    ParticleSystem& smoke = AddSmoke();
    smoke.Emit(3);
    EXPECT_EQ(smoke.GetParticleCount(), 3);
    EXPECT_FALSE(smoke.IsPlaying()) << "a burst does not start emission";
    Frames(8);
    smoke.Emit(2);
    Frames(7);
    // 15 frames in, the first three are one frame short of their 16 and the later two are 7 frames
    // old.
    EXPECT_EQ(smoke.GetParticleCount(), 5);
    Frames(1);
    EXPECT_EQ(smoke.GetParticleCount(), 2) << "the first three reached a quarter second";
    Frames(8);
    EXPECT_EQ(smoke.GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, APlayingSystemEmitsItsRateUntilStoppedAndItsParticlesLiveOn) {
    ParticleSystem& smoke = AddSmoke();
    // Long enough that none dies during the test's 128 frames, so the count is the number emitted:
    // 64 / 4 = 16.
    smoke.startLifetime = 10.0f;
    smoke.Play();
    EXPECT_TRUE(smoke.IsPlaying());
    Frames(64);
    EXPECT_EQ(smoke.GetParticleCount(), 16);

    smoke.Stop();
    EXPECT_FALSE(smoke.IsPlaying());
    Frames(64);
    EXPECT_EQ(smoke.GetParticleCount(), 16) << "stopping ends emission, not the particles";
    smoke.Clear();
    EXPECT_EQ(smoke.GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ASystemThatDoesNotLoopPlaysOneCycleAndEndsWithItsLastParticle) {
    ParticleSystem& smoke = AddSmoke();
    smoke.looping = false;
    smoke.duration = 0.5f;
    smoke.Play();
    // Emission ends at frame 32. At frame 40 only the particles of frames 28 and 32 are younger
    // than 16 frames; the last dies at 48, and playing ends with it.
    Frames(40);
    EXPECT_TRUE(smoke.IsPlaying()) << "the cycle is over but particles still live";
    EXPECT_FLOAT_EQ(smoke.GetTime(), 0.5f);
    EXPECT_EQ(smoke.GetParticleCount(), 2);
    Frames(8);
    EXPECT_EQ(smoke.GetParticleCount(), 0);
    EXPECT_FALSE(smoke.IsPlaying());

    smoke.Play();
    Frames(32);
    EXPECT_EQ(smoke.GetParticleCount(), 4) << "played again, the cycle starts over";
}

TEST_F(ParticleSystemTest, PauseAndATimeScaleOfZeroFreezeTheSimulation) {
    ParticleSystem& smoke = AddSmoke();
    smoke.Play();
    Frames(8);
    ASSERT_EQ(smoke.GetParticleCount(), 2);

    Time::SetScale(0.0f);
    Frames(64);
    EXPECT_EQ(smoke.GetParticleCount(), 2) << "no game time: none emitted, none died";
    // Back to normal first, so that below only Pause can hold the count at 2.
    Time::SetScale(1.0f);

    smoke.Pause();
    EXPECT_TRUE(smoke.IsPaused());
    EXPECT_FALSE(smoke.IsPlaying());
    Frames(64);
    EXPECT_EQ(smoke.GetParticleCount(), 2);
    smoke.Play();
    // These 8 frames add two more, and the first two still live because paused frames did not age
    // them.
    Frames(8);
    EXPECT_EQ(smoke.GetParticleCount(), 4) << "resumed where it was, not restarted";
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsTheSystemEachTimeItIsEnabledAndParticlesMoveAlongForward) {
    SceneObject& object = scene().CreateObject("Sparks");
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetEulerAngles({0, 90, 0});
    ParticleSystem& sparks = object.AddComponent<ParticleSystem>();
    sparks.startSpeed = 4.0f;
    sparks.startSize = 0.5f;
    EXPECT_TRUE(sparks.IsPlaying());

    sparks.Emit(1);
    Frames(16);
    ASSERT_EQ(sparks.GetParticleCount(), 1 + 2)
        << "the burst, and the default rate of 10 for a quarter second";
    const Vec3 moved = sparks.GetParticles().front().position;
    EXPECT_NEAR(glm::distance(moved, Vec3(2, 2, 3)), 0.0f, 1e-4f) << "a quarter second at 4 along +x";
    // Half the size of 0.5 reaches 0.25 past the particle's centre, and the box has to take that
    // in.
    EXPECT_TRUE(sparks.GetBounds().Contains(moved + Vec3(0.25f, 0, 0)));

    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(sparks.IsPlaying());
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleLimit) {
    ParticleSystem& smoke = AddSmoke();
    smoke.maxParticles = 5;
    smoke.Emit(3);
    // Only two of these four fit under the limit of 5.
    smoke.Emit(4);
    EXPECT_EQ(smoke.GetParticleCount(), 5);
}

}  // namespace
}  // namespace platform
