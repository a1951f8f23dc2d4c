// The null device's audio clock against game time: real time drives it, the time scale does not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Clock.h"
#include "tests/audio/AudioFixture.h"

namespace platform {
namespace {

using AudioClockTest = AudioFixture;

class AudioClockAgainstGameTime : public AudioFixture, public testing::WithParamInterface<float> {};

TEST_P(AudioClockAgainstGameTime, AudioClockRunsWithUnscaledTime) {
    const float scale = GetParam();
    Time::SetScale(scale);
    const double audioStart = Time::AudioNow();
    const double gameStart = engine_.GetClock().GameTime();
    // 120 frames in two seconds make each step 1/60 s.
    engine_.StepFrames(120);  // two seconds of real time

    // The device renders whole sample frames, so the clock may be off by one of them.
    EXPECT_NEAR(Time::AudioNow() - audioStart, 2.0, 1.0 / kRate);
    // A scale of 0.2 gives 0.4 s of game time, and 0 gives none.
    EXPECT_NEAR(engine_.GetClock().GameTime() - gameStart, 2.0 * scale, 1e-4);
    EXPECT_DOUBLE_EQ(Time::AudioNow(), device_.AudioTime());
}

INSTANTIATE_TEST_SUITE_P(AudioClockTest, AudioClockAgainstGameTime, testing::Values(1.0f, 0.0f, 0.2f),
                         [](const auto& test) {
                             // Test names may not contain a dot, so 0.2 becomes
                             // "TimeScale2Tenths".
                             return "TimeScale" + std::to_string(static_cast<int>(test.param * 10)) +
                                    "Tenths";
                         });

TEST_F(AudioClockTest, NullDeviceCarriesFractionsOfAFrameSoNoTimeIsLost) {
    double realSeconds = 0.0;
    for (int frame = 0; frame < 1000; ++frame) {
        // Uneven steps that rarely match a whole number of sample frames. Dropping the remainder
        // each time would add up over 1000 steps to far more than the one frame allowed.
        const float delta = frame % 2 == 0 ? 0.0123f : 0.0171f;
        engine_.Frame(delta);
        realSeconds += static_cast<double>(delta);
    }
    EXPECT_NEAR(static_cast<double>(mixer().FramesRendered()), std::floor(realSeconds * kRate), 1.0);
}

TEST_F(AudioClockTest, ScheduledSoundsStartOnTheAudioClockWhileGameTimeStands) {
    AudioSource& source = AddSource(AudioClip::Silence("shot", 1.0, kRate));
    Time::SetScale(0.0f);
    source.PlayScheduled(Time::AudioNow() + 0.5);
    engine_.StepSeconds(0.45f);
    EXPECT_DOUBLE_EQ(source.GetTime(), 0.0);
    engine_.StepSeconds(0.1f);
    // 0.45 + 0.1 s have passed and the start was at 0.5, which leaves 0.05 s played.
    EXPECT_NEAR(source.GetTime(), 0.05, 1e-4);
}

}  // namespace
}  // namespace platform
