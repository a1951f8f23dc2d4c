// Reading WAV files: the supported sample kinds, and a clear refusal of everything else.
#include <gtest/gtest.h>
#include <unistd.h>  // Required for: getpid()

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the value's bytes as they lie in memory, so the field width is the size of T. Calls that
// pass a plain literal name the type, because a bare 22 would be an int and take four bytes
// instead of two. WAV numbers are little-endian, so the result fits the format on a little-endian
// host.
template <typename T>
void Append(Bytes& bytes, T value) {
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// Takes exactly four characters and leaves out the terminating zero, so the tag must have at least
// four readable bytes.
void AppendTag(Bytes& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

// Builds 24 bytes: the tag, the size 16, then six fields of 2, 2, 4, 4, 2 and 2 bytes. The
// extensible test relies on this layout when it overwrites the size at offset 4.
Bytes FormatChunk(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes chunk;
    AppendTag(chunk, "fmt ");
    Append<std::uint32_t>(chunk, 16);
    Append(chunk, encoding);
    Append(chunk, channels);
    Append(chunk, rate);
    // Multiplies before dividing, so 22050 Hz in 16-bit stereo gives 22050 * 2 * 16 / 8 = 88200
    // bytes per second.
    Append<std::uint32_t>(chunk, rate * channels * bits / 8u);
    Append<std::uint16_t>(chunk, static_cast<std::uint16_t>(channels * bits / 8u));
    Append(chunk, bits);
    return chunk;
}

// The declared size is apart from the samples so that a test can announce more bytes than it
// supplies.
Bytes DataChunk(const Bytes& samples, std::uint32_t declaredSize) {
    Bytes chunk;
    AppendTag(chunk, "data");
    Append(chunk, declaredSize);
    chunk.insert(chunk.end(), samples.begin(), samples.end());
    return chunk;
}

// The RIFF size counts everything after itself, from the WAVE tag on, so the body is complete
// before the header is written. An empty list still gives a 12-byte file with a valid header.
Bytes Wav(const std::vector<Bytes>& chunks) {
    Bytes body;
    AppendTag(body, "WAVE");
    for (const Bytes& chunk : chunks) {
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    Bytes file;
    AppendTag(file, "RIFF");
    Append(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Callers name T, since it can't be deduced from a braced list.
template <typename T>
Bytes SampleBytes(const std::vector<T>& samples) {
    Bytes bytes;
    for (T sample : samples) {
        Append(bytes, sample);
    }
    return bytes;
}

TEST(WavFileTest, ReadsSixteenBitStereo) {
    // Two frames with left and right interleaved: (0, 16384) and (-32768, 32767).
    const Bytes samples = SampleBytes<std::int16_t>({0, 16384, -32768, 32767});
    const Bytes list = [] {
        Bytes chunk;
        AppendTag(chunk, "LIST");
        // The size says 3 while four bytes follow. A parser that steps by the declared size alone
        // would look for the next tag one byte early and miss the data chunk.
        Append<std::uint32_t>(chunk, 3);
        chunk.insert(chunk.end(), {'a', 'b', 'c', 0});  // odd size plus its pad byte
        return chunk;
    }();
    const auto clip =
        WavFile::Parse("stereo", Wav({FormatChunk(1, 2, 22050, 16), list,
                                      DataChunk(samples, static_cast<std::uint32_t>(samples.size()))}));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "stereo");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 2);
    // Full scale is 32768: 16384 / 32768 is 0.5 and -32768 gives exactly -1. The largest positive
    // sample, 32767, only reaches about 0.99997, hence the tolerance two lines on.
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), -1.0f);
    EXPECT_NEAR(clip->Sample(1, 1), 1.0f, 1e-4);
}

TEST(WavFileTest, ReadsFloatSamplesAlsoInTheExtensibleFormat) {
    const Bytes samples = SampleBytes<float>({0.25f, -0.75f, 1.0f});
    Bytes extensible = FormatChunk(0xFFFE, 1, 48000, 32);
    // Byte 4 is the low byte of the chunk size. The body becomes 16 + 2 + 2 + 4 + 2 + 14 = 40
    // bytes, which fits in that one byte.
    extensible[4] = 40;  // the chunk grows by the extension
    // Counts the extension bytes after this field: 2 + 4 + 2 + 14 = 22.
    Append<std::uint16_t>(extensible, 22);
    Append<std::uint16_t>(extensible, 32);
    Append<std::uint32_t>(extensible, 4);
    Append<std::uint16_t>(extensible, 3);  // float, then the rest of the sub-format's identifier
    extensible.insert(extensible.end(), 14, 0);

    // The plain and the extensible header must lead to the same samples and length.
    for (const Bytes& format : {FormatChunk(3, 1, 48000, 32), extensible}) {
        const auto clip = WavFile::Parse("float", Wav({format, DataChunk(samples, 12)}));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Samples(), (std::vector<float>{0.25f, -0.75f, 1.0f}));
        EXPECT_DOUBLE_EQ(clip->Length(), 3.0 / 48000);
    }
}

TEST(WavFileTest, KeepsTheWholeFramesOfCutShortData) {
    Log::SetEcho(false);
    const Bytes samples = SampleBytes<std::int16_t>({100, 200, 300});
    // Six bytes are present of the 400 declared. A stereo frame takes four, so one frame is whole
    // and the last two bytes are dropped.
    const auto clip = WavFile::Parse("cut", Wav({FormatChunk(1, 2, 8000, 16), DataChunk(samples, 400)}));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), 1);
    EXPECT_TRUE(Log::Contains("sound 'cut': its sample data is cut short; the frames present are kept"));
}

// The name goes into the logged message, and the log is not cleared between cases, so distinct
// names keep one case from passing on another's message.
struct RefusedCase {
    const char* what;
    Bytes bytes;
    const char* reason;
};

TEST(WavFileTest, RefusesWhatItCannotPlayAndSaysWhy) {
    Log::SetEcho(false);
    // A well-formed chunk of two 2-byte samples, shared by the cases so that only the format or
    // the order is at fault.
    const Bytes data = DataChunk(SampleBytes<std::int16_t>({1, 2}), 4);
    // Two cases end early: "no-format" is a bare header, refused for its format before its missing
    // samples are mentioned, and "short-format" declares four bytes, which hold the encoding and
    // channel count but no rate.
    const std::vector<RefusedCase> cases = {
        {"text", {'h', 'e', 'l', 'l', 'o'}, "it is not a WAV file (no RIFF/WAVE header)"},
        {"eight-bit", Wav({FormatChunk(1, 1, 8000, 8), data}),
         "only 16-bit integer and 32-bit float samples are supported"},
        {"surround", Wav({FormatChunk(1, 6, 8000, 16), data}), "only mono and stereo are supported"},
        {"no-rate", Wav({FormatChunk(1, 1, 0, 16), data}), "the sample rate is out of range"},
        {"data-first", Wav({data, FormatChunk(1, 1, 8000, 16)}), "its sample data comes before its format"},
        {"no-data", Wav({FormatChunk(1, 1, 8000, 16)}), "it has no sample data"},
        {"no-format", Wav({}), "it has no format chunk"},
        {"short-format", Wav({Bytes{'f', 'm', 't', ' ', 4, 0, 0, 0, 1, 0, 1, 0}}),
         "its format chunk is cut short"},
    };
    for (const RefusedCase& c : cases) {
        EXPECT_EQ(WavFile::Parse(c.what, c.bytes), nullptr) << c.what;
        EXPECT_TRUE(Log::Contains("sound '" + std::string(c.what) + "' is not loaded: " + c.reason))
            << c.what;
    }
}

TEST(WavFileTest, LoadsAFileUnderItsStemAndRefusesAMissingOne) {
    Log::SetEcho(false);
    // The process id keeps test processes that run at the same time off each other's file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("sniper-wav-" + std::to_string(::getpid()) + "-fireSnd.wav");
    const Bytes bytes = Wav({FormatChunk(1, 1, 44100, 16), DataChunk(SampleBytes<std::int16_t>({8192}), 2)});
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the file is loaded.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto clip = WavFile::Load(file);
    // Removed before the assertion, which would leave the test on failure and the file behind. The
    // second load below also needs it gone.
    std::filesystem::remove(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), file.stem().string());
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.25f);

    EXPECT_EQ(WavFile::Load(file), nullptr);
    // A failed load is reported under the whole path, while a loaded clip is named by the stem
    // only.
    EXPECT_TRUE(Log::Contains("sound '" + file.string() + "' is not loaded: the file cannot be opened"));
}

}  // namespace
}  // namespace platform
