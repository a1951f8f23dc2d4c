// The SDL device on SDL's file-writing driver: the file it writes, its clock, its lock, its fallback.
#include <gtest/gtest.h>
#include <unistd.h>  // getpid, for a temp file of this test's own

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LockedMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenBestAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace platform {
namespace {

constexpr int kRate = Mixer::kDefaultSampleRate;
// The file may hold a little more than the clock counted: silence written before the device started, and
// the buffer under way when it closed. Far less than any miscount of the clock over the audio these play.
constexpr int kSlackFrames = kRate / 10;

// Seconds of audio the device has consumed, in frames of the mixer.
std::int64_t ClockFrames() {
    return std::llround(Time::AudioNow() * kRate);
}

// True when a warning logged so far includes `part` (SDL's own reason makes up the rest of the line).
bool WarningMentions(std::string_view part) {
    const std::vector<LogLine> lines = Log::Lines();
    return std::any_of(lines.begin(), lines.end(), [part](const LogLine& line) {
        return line.level == LogLevel::Warning && line.text.find(part) != std::string::npos;
    });
}

// Why SDL did not open, for a skipped test's message (the log is not echoed in tests).
std::string LastLogLine() {
    const std::vector<LogLine> lines = Log::Lines();
    return lines.empty() ? std::string() : lines.back().text;
}

// SDL reads its driver from the environment when the device opens.
class DiskDriver : public EngineFixture {
protected:
    DiskDriver() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskDriver() override { std::filesystem::remove(file_); }

    const std::filesystem::path file_ =
        std::filesystem::temp_directory_path() / ("sniper_sdl_audio_" + std::to_string(getpid()) + ".raw");
};

class SdlAudioDeviceTest : public DiskDriver {
protected:
    void SetUp() override {
        device_ = SdlAudioDevice::Open(engine_);
        if (device_ == nullptr) {
            GTEST_SKIP() << "SDL's disk audio driver did not open: " << LastLogLine();
        }
    }

    // Waits in real time (the disk driver writes at the pace of a sound card) until the audio clock has
    // reached `seconds`; a clock that stands still fails the test rather than hanging it.
    static void WaitForAudio(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Time::AudioNow() < seconds) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline)
                << "the audio clock stands at " << Time::AudioNow();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Closes the device and returns what it wrote: interleaved stereo floats at the mixer's rate.
    std::vector<float> CloseAndRead() {
        device_.reset();
        std::ifstream in(file_, std::ios::binary);
        std::vector<float> samples(std::filesystem::file_size(file_) / sizeof(float));
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(float)));
        return samples;
    }
    static std::int64_t Frames(const std::vector<float>& mix) {
        return static_cast<std::int64_t>(mix.size() / 2);
    }

    std::unique_ptr<SdlAudioDevice> device_;
};

TEST_F(SdlAudioDeviceTest, ScheduledToneReachesTheFileWholeAndNotBeforeItsTime) {
    constexpr double kToneSeconds = 0.15;
    constexpr float kAmplitude = 0.5f;
    AudioSource& source = scene().CreateObject("Source").AddComponent<AudioSource>();
    source.SetClip(AudioClip::Tone("tone", kToneSeconds, kRate, 440.0, kAmplitude));
    const double start = Time::AudioNow() + 0.1;
    source.PlayScheduled(start);
    WaitForAudio(start + kToneSeconds + 0.05);
    EXPECT_FALSE(source.IsPlaying());

    const std::vector<float> mix = CloseAndRead();
    std::int64_t first = -1;
    std::int64_t last = -1;
    float peak = 0.0f;
    for (std::int64_t frame = 0; frame < Frames(mix); ++frame) {
        const float left = mix[static_cast<std::size_t>(2 * frame)];
        if (left != 0.0f) {
            first = first < 0 ? frame : first;
            last = frame;
        }
        peak = std::max(peak, std::abs(left));
    }
    ASSERT_GE(first, 0) << "the file is silent";
    EXPECT_NEAR(peak, kAmplitude, 0.01f);
    // The sine's first sample is 0, so it sounds from its second frame.
    EXPECT_NEAR(static_cast<double>(last - first + 2), kToneSeconds * kRate, 1.0);
    const std::int64_t startFrame = std::llround(start * kRate);
    EXPECT_GE(first, startFrame);
    EXPECT_LE(first, startFrame + 1 + kSlackFrames);
}

TEST_F(SdlAudioDeviceTest, AudioClockCountsTheFramesTheDeviceConsumed) {
    WaitForAudio(0.3);
    const std::int64_t counted = ClockFrames();

    const std::int64_t written = Frames(CloseAndRead());
    EXPECT_GE(written, counted);
    EXPECT_LE(written, counted + kSlackFrames);
}

TEST_F(SdlAudioDeviceTest, LockedMixerHoldsTheSoundCardOff) {
    WaitForAudio(0.02);
    std::int64_t held = 0;
    {
        const LockedMixer mixer(Audio::Device());
        held = mixer->FramesRendered();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // several buffers' worth
        EXPECT_EQ(mixer->FramesRendered(), held);
    }
    WaitForAudio(static_cast<double>(held) / kRate + 0.02);  // and it renders again once released
}

struct DriverCase {
    const char* name;
    const char* driver;
    bool sound_card;
};
void PrintTo(const DriverCase& c, std::ostream* os) {
    *os << c.name;
}

class BestAudioDevice : public DiskDriver, public testing::WithParamInterface<DriverCase> {};

TEST_P(BestAudioDevice, IsTheSoundCardWhenItOpensAndTheHeadlessDeviceOtherwise) {
    const DriverCase& c = GetParam();
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    const std::unique_ptr<AudioDevice> device = OpenBestAudioDevice(engine_);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(Audio::Device(), device.get());
    if (c.sound_card && dynamic_cast<SdlAudioDevice*>(device.get()) == nullptr) {
        GTEST_SKIP() << "SDL's disk audio driver did not open: " << LastLogLine();
    }
    EXPECT_EQ(dynamic_cast<NullAudioDevice*>(device.get()) != nullptr, !c.sound_card);
    EXPECT_EQ(WarningMentions("no sound device could be opened"), !c.sound_card);
}

INSTANTIATE_TEST_SUITE_P(SdlAudioDeviceTest, BestAudioDevice,
                         testing::Values(DriverCase{"DiskDriver", "disk", true},
                                         DriverCase{"MissingDriver", "no_such_driver", false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform
