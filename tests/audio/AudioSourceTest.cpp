// Sources through the mixer: scheduling, pitch, resampling, pause, loop, one-shots, volume, disabling.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/audio/AudioFixture.h"

namespace platform {
namespace {

using AudioSourceTest = AudioFixture;

// One row per way a scheduled start can fall. `delay` may be negative, and `expected_frame` counts
// from the start of the audio clock, so it includes the `frames_before` already rendered.
struct ScheduleCase {
    const char* name;
    int frames_before;  // rendered before the call
    double delay;       // seconds from the clock reading at the call
    int expected_frame;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScheduledStart : public AudioFixture, public testing::WithParamInterface<ScheduleCase> {};

// The clip is a constant 1.0, so the first frame that is not silent is the frame the voice began
// on. A start between two frames goes to the later one: 0.0972 s at 48000 Hz is frame 4665.6, and
// sound is expected from 4666.
TEST_P(ScheduledStart, BeginsOnTheOutputSampleOfItsAudioTime) {
    const ScheduleCase& c = GetParam();
    AudioSource& source = AddSource(Constant(1.0f, kRate));
    Render(c.frames_before);
    source.PlayScheduled(mixer().Time() + c.delay);
    // A source waiting for its start time already counts as playing, and so does one whose time
    // has passed.
    EXPECT_TRUE(source.IsPlaying());

    // Odd block sizes, so the start falls inside a block rather than on its edge.
    std::vector<float> mix;
    // The mix is interleaved stereo, so 40000 samples are 20000 frames, enough to pass the latest
    // start at 12000. With blocks of 333 frames, that start lies 12 frames into the 37th block (36
    // * 333 = 11988).
    while (mix.size() < 2u * 20000u) {
        const std::vector<float> block = Render(333);
        mix.insert(mix.end(), block.begin(), block.end());
    }
    // `mix` begins after the frames rendered earlier, so those are taken off. For LaterOnTheClock,
    // 5656 on the clock is frame 4656 of `mix`.
    EXPECT_EQ(FirstSoundingFrame(mix), c.expected_frame - c.frames_before);
}

INSTANTIATE_TEST_SUITE_P(AudioSourceTest, ScheduledStart,
                         testing::Values(ScheduleCase{"OnAWholeFrame", 0, 0.25, 12000},
                                         ScheduleCase{"BetweenFramesOnTheNextOne", 0, 0.0972, 4666},
                                         ScheduleCase{"LaterOnTheClock", 1000, 0.097, 1000 + 4656},
                                         ScheduleCase{"AlreadyPastAtOnce", 1000, -0.5, 1000}),
                         [](const auto& test) { return std::string(test.param.name); });

// The expected length is the clip's frames * (48000 / clip_rate) / pitch. A 96000 Hz clip at half
// pitch has 9600 frames and advances 2 * 0.5 = 1 clip frame per output frame, so it sounds for
// 9600.
struct LengthCase {
    const char* name;
    int clip_rate;
    float pitch;
    int expected_frames;  // output frames a 0.1 s clip sounds for
};
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayingLength : public AudioFixture, public testing::WithParamInterface<LengthCase> {};

TEST_P(PlayingLength, FollowsPitchAndTheClipsRate) {
    const LengthCase& c = GetParam();
    // A tenth of the clip's rate in frames makes each clip 0.1 s long whatever its rate. The level
    // is never zero, so counting sounding frames measures the playing time.
    AudioSource& source = AddSource(Constant(0.5f, c.clip_rate / 10, c.clip_rate));
    source.SetPitch(c.pitch);
    source.Play();
    // One second outlasts the longest case, 9600 frames, so the source has to have stopped by
    // itself when IsPlaying is checked.
    const std::vector<float> mix = Render(kRate);
    EXPECT_EQ(SoundingFrames(mix), c.expected_frames);
    EXPECT_EQ(FirstSoundingFrame(mix), 0);
    EXPECT_FALSE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(AudioSourceTest, PlayingLength,
                         testing::Values(LengthCase{"SameRate", Mixer::kDefaultSampleRate, 1.0f, 4800},
                                         LengthCase{"HalfPitch", Mixer::kDefaultSampleRate, 0.5f, 9600},
                                         LengthCase{"DoublePitch", Mixer::kDefaultSampleRate, 2.0f, 2400},
                                         LengthCase{"HalfRateClip", 24000, 1.0f, 4800},
                                         LengthCase{"DoubleRateClipAtHalfPitch", 96000, 0.5f, 9600}),
                         [](const auto& test) { return std::string(test.param.name); });

// The clip is silent, so the test goes by the clock and the reported position rather than by the
// output. Half a second at half pitch lasts one second: still playing at 0.95 s, over by 1.05 s.
TEST_F(AudioSourceTest, HalfPitchDoublesThePlayingTimeOnTheAudioClock) {
    AudioSource& source = AddSource(AudioClip::Silence("half", 0.5, kRate));
    source.SetPitch(0.5f);
    source.Play();
    engine_.StepSeconds(0.95f);
    EXPECT_TRUE(source.IsPlaying());
    // GetTime is a position in the clip, not time elapsed: 0.95 s * 0.5 = 0.475 s.
    EXPECT_NEAR(source.GetTime(), 0.475, 1e-4);
    engine_.StepSeconds(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

// The clip has half the output rate, so each output frame moves 0.5 clip frames and the odd ones
// land midway between two samples.
TEST_F(AudioSourceTest, ResamplingInterpolatesBetweenTheClipsFrames) {
    AudioSource& source = AddSource(AudioClip::FromSamples("ramp", kRate / 2, 1, {0.0f, 1.0f, 0.0f, -1.0f}));
    source.Play();
    const std::vector<float> mix = Render(10);
    // Position 3.5 has no following sample to blend with, so the last one, -1, is held for output
    // frame 7. Frame 8 would be position 4, past the end, and is silent.
    const std::vector<float> expected = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, -0.5f, -1.0f, -1.0f, 0.0f, 0.0f};
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FLOAT_EQ(Left(mix, frame), expected[static_cast<std::size_t>(frame)]) << "frame " << frame;
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumesFromIt) {
    AudioSource& source = AddSource(Constant(0.5f, kRate));
    source.Play();
    engine_.StepSeconds(0.25f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.25, 1e-4);

    // Both the clock and the mixer run on during the pause. A voice that still advanced would move
    // the position away from 0.25 or leave sound in the 480 frames.
    engine_.StepSeconds(0.5f);
    EXPECT_EQ(SoundingFrames(Render(480)), 0);
    EXPECT_NEAR(source.GetTime(), 0.25, 1e-4);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    engine_.StepSeconds(0.25f);
    EXPECT_NEAR(source.GetTime(), 0.5, 1e-4);
}

// The second Play moves the position back to 0 before anything more is rendered. SetTime likewise
// shows in GetTime at once, without waiting for the next block.
TEST_F(AudioSourceTest, PlayRestartsAPlayingSourceFromTheStart) {
    AudioSource& source = AddSource(Constant(0.5f, kRate));
    source.Play();
    Render(1000);
    source.Play();
    EXPECT_DOUBLE_EQ(source.GetTime(), 0.0);
    source.SetTime(0.5);
    EXPECT_DOUBLE_EQ(source.GetTime(), 0.5);
}

TEST_F(AudioSourceTest, LoopWrapsAroundTheClipUntilItIsTurnedOff) {
    // The ramp runs from 0.01 to 1.00. Each value is different, so a wrap that is off by one frame
    // shows, and none is zero, so each clip frame counts as sounding.
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<float>(i + 1) / 100.0f;
    }
    AudioSource& source = AddSource(AudioClip::FromSamples("ramp", kRate, 1, ramp));
    source.SetLoop(true);
    source.Play();
    const std::vector<float> mix = Render(250);
    for (int frame = 0; frame < 250; ++frame) {
        ASSERT_FLOAT_EQ(Left(mix, frame), ramp[static_cast<std::size_t>(frame % 100)]) << "frame " << frame;
    }
    EXPECT_TRUE(source.IsPlaying());
    // 250 frames are two passes of 100 and half of a third, and the position reported is the one
    // inside the clip, 50 frames, not the total played.
    EXPECT_NEAR(source.GetTime(), 50.0 / kRate, 1e-9);

    // Turning the loop off lets the current pass finish: 50 of its 100 frames are left, then the
    // source stops.
    source.SetLoop(false);
    EXPECT_EQ(SoundingFrames(Render(200)), 50);
    EXPECT_FALSE(source.IsPlaying());
}

// A sound kept as 16-bit samples mixes exactly as the same samples read as floats did, resampled and
// scaled included.
TEST_F(AudioSourceTest, ASixteenBitClipMixesExactlyAsItsSamplesAsFloats) {
    // Both ends of the 16-bit range are included. Dividing by 32768 is exact in a float (-32768
    // becomes -1.0, 16384 becomes 0.5), so the comparisons below can ask for equality without a
    // tolerance.
    const std::vector<std::int16_t> pcm16 = {-32768, 32767, 1, -1, 0, 12345, -23456, 16384, -16384, 7};
    std::vector<float> floats;
    for (std::int16_t value : pcm16) {
        floats.push_back(static_cast<float>(value) / 32768.0f);
    }
    const auto sixteen = AudioClip::FromPcm16("sixteen", kRate / 3, 1, pcm16);
    EXPECT_EQ(sixteen->Samples(), floats);
    EXPECT_EQ(sixteen->FrameCount(), 10);
    AudioSource& source = AddSource(sixteen);
    source.SetVolume(0.7f);
    source.SetStereoPan(0.3f);
    source.Play();
    const std::vector<float> mixed = Render(40);
    // Ten frames at a third of the rate spread over about 30 output frames. This check keeps the
    // final comparison from passing on two silent mixes.
    EXPECT_GT(SoundingFrames(mixed), 25) << "ten frames at a third of the rate";

    // Only the clip changes. Volume and pan stay set on the source, so the second take goes
    // through the same resampling and scaling as the first.
    source.SetClip(AudioClip::FromSamples("floats", kRate / 3, 1, floats));
    source.Play();
    EXPECT_EQ(Render(40), mixed);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainVoiceWithoutDisturbingIt) {
    AudioSource& source = AddSource(Constant(0.1f, kRate));
    source.Play();
    Render(100);
    source.PlayOneShot(Constant(0.2f, 200));
    source.PlayOneShot(Constant(0.4f, 100), 0.5f);  // scaled to 0.2
    const std::vector<float> mix = Render(300);

    EXPECT_FLOAT_EQ(Left(mix, 0), 0.5f);
    EXPECT_FLOAT_EQ(Left(mix, 99), 0.5f);
    EXPECT_FLOAT_EQ(Left(mix, 100), 0.3f);
    EXPECT_FLOAT_EQ(Left(mix, 200), 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    // The main voice moved on by its own 100 + 300 frames; the one-shots do not count towards its
    // position.
    EXPECT_NEAR(source.GetTime(), 400.0 / kRate, 1e-9);

    // Stop ends the one-shots along with the main voice, so a fresh one-shot is started first to
    // prove it.
    source.PlayOneShot(Constant(0.2f, 200));
    source.Stop();
    EXPECT_EQ(SoundingFrames(Render(100)), 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsNeedAClipAndPlayWithoutAMainVoice) {
    AudioSource& source = AddSource(nullptr);
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(Log::Contains("AudioSource on 'Source': PlayOneShot without a clip; nothing plays"));
    source.PlayOneShot(Constant(0.3f, 10));
    // IsPlaying speaks for the main voice only, so it stays false although the one-shot is about
    // to be heard.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(SoundingFrames(Render(20)), 10);
}

TEST_F(AudioSourceTest, VolumePanAndMuteShapeTheOutputAtOnce) {
    const std::shared_ptr<const AudioClip> tone = AudioClip::Tone("tone", 1.0, kRate, 440.0, 0.8f);
    AudioSource& source = AddSource(tone);
    source.SetVolume(0.5f);
    source.Play();
    std::vector<float> mix = Render(100);
    for (int frame = 0; frame < 100; ++frame) {
        // At the default centre pan both channels carry the full volume, with no reduction for
        // being centred.
        ASSERT_FLOAT_EQ(Left(mix, frame), 0.5f * tone->Sample(frame, 0)) << "frame " << frame;
        ASSERT_FLOAT_EQ(Right(mix, frame), Left(mix, frame));
    }

    // The new volume applies from the very next frame, the clip's frame 100, with no fade from the
    // old one.
    source.SetVolume(0.25f);
    mix = Render(1);
    EXPECT_FLOAT_EQ(Left(mix, 0), 0.25f * tone->Sample(100, 0));

    // Volume is held to at most 1, so 3.0 reads back as 1.0 and the next frame equals the clip's
    // own sample. Full left pan leaves the left channel unreduced and empties the right.
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.GetVolume(), 1.0f);
    source.SetStereoPan(-1.0f);
    mix = Render(1);
    EXPECT_FLOAT_EQ(Left(mix, 0), tone->Sample(101, 0));
    EXPECT_FLOAT_EQ(Right(mix, 0), 0.0f);

    // Muting silences the output but the voice goes on playing.
    source.SetMute(true);
    EXPECT_EQ(SoundingFrames(Render(100)), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsItsVoices) {
    AudioSource& disabled = AddSource(Constant(0.5f, kRate), "Disabled");
    disabled.Play();
    disabled.PlayOneShot(Constant(0.5f, kRate));
    disabled.SetEnabled(false);
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_EQ(SoundingFrames(Render(100)), 0);

    // Play on a disabled source is refused with a warning and is not remembered, so enabling the
    // source later starts nothing.
    disabled.Play();
    EXPECT_TRUE(Log::Contains("AudioSource on 'Disabled': Play while disabled or inactive; nothing plays"));
    disabled.SetEnabled(true);
    EXPECT_FALSE(disabled.IsPlaying());

    AudioSource& destroyed = AddSource(Constant(0.5f, kRate), "Destroyed");
    destroyed.PlayOneShot(Constant(0.5f, kRate));
    destroyed.Play();
    // One engine frame is stepped after Destroy before the mix is checked. `destroyed` must not be
    // used from then on.
    scene().Destroy(destroyed.GetSceneObject());
    engine_.StepFrames(1);
    EXPECT_EQ(SoundingFrames(Render(100)), 0);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheClipEachTimeTheSourceIsEnabled) {
    SceneObject& object = scene().CreateObject("Music");
    // The object is inactive while the component is added, so the clip and the play-on-enable
    // setting are in place before the source is first enabled.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(Constant(0.5f, kRate));
    source.SetPlayOnEnable(true);
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

// The new clip sounds the same as the old but is another object, and setting it still stops the
// voice. Setting no clip does so too.
TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainVoice) {
    AudioSource& source = AddSource(Constant(0.5f, kRate));
    source.Play();
    source.SetClip(Constant(0.5f, kRate));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.SetClip(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(SoundingFrames(Render(100)), 0);
}

TEST_F(AudioSourceTest, ScenesCanPlayAndStopASourceByName) {
    // Types are registered before the first message, so that the source's operations can be
    // reached by name. SendMessage returning 1 shows that one receiver took the call.
    Audio::RegisterTypes();
    AudioSource& source = AddSource(Constant(0.5f, kRate));
    SceneObject& object = source.GetSceneObject();
    EXPECT_EQ(object.SendMessage("Play"), 1);
    EXPECT_TRUE(source.IsPlaying());
    object.SendMessage("Pause");
    EXPECT_FALSE(source.IsPlaying());
    object.SendMessage("UnPause");
    EXPECT_TRUE(source.IsPlaying());
    object.SendMessage("Stop");
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace platform
