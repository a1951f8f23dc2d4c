/*
 * Turns the bytes of a RIFF/WAVE file into an audio clip. Load reads the file whole and Parse
 * takes bytes already in memory; both hand them to Decode, which walks the chunks with a Reader
 * until it meets the sample data. A format chunk has to pass ReadFormat and then Unsupported
 * before MakeClip copies any samples, so the decoding step can rely on the encoding, channel count
 * and rate. A failure goes through Refuse, which logs the reason and yields null.
 */
#include "platform/audio/WavFile.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Reader::Read and DecodeSamples copy raw bytes straight into numbers; on a big-endian host each
// value would come out byte-swapped.
static_assert(std::endian::native == std::endian::little, "WAV samples are read in the host's byte order");

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible =
    0xFFFE;  // the real format is the first two bytes of its sub-format

// For an extensible file, `encoding` ends up holding the sub-format's code, so later checks
// compare against PCM and float alone.
struct Format {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;
    std::uint16_t bits = 0;
};

// Little-endian reads from a byte range; reads past the end fail instead of overrunning.
class Reader {
public:
    // Holds a view, not a copy: the bytes must outlive the reader and the spans Take returns.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // offset_ never passes the end, because each method checks or clamps before advancing, so this
    // subtraction cannot wrap.
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    bool Skip(std::size_t count) {
        if (count > Remaining()) {
            return false;
        }
        offset_ += count;
        return true;
    }
    // Unlike Skip and Read, a request past the end is shortened rather than refused; callers
    // compare the returned size with what they asked for.
    std::span<const std::uint8_t> Take(std::size_t count) {
        const std::size_t taken = std::min(count, Remaining());
        const std::span<const std::uint8_t> part = bytes_.subspan(offset_, taken);
        offset_ += taken;
        return part;
    }
    // All or nothing: on failure the offset stays put. The bytes are copied with memcpy because a
    // field may lie at an address not aligned for T.
    template <typename T>
    std::optional<T> Read() {
        if (sizeof(T) > Remaining()) {
            return std::nullopt;
        }
        T value;
        std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }
    // The array of 5 is four characters plus the literal's terminator. Up to four bytes are
    // consumed even when the tag does not match.
    bool ReadTag(const char (&tag)[5]) {
        const std::span<const std::uint8_t> read = Take(4);
        return read.size() == 4 && std::memcmp(read.data(), tag, 4) == 0;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

// The reads must follow the chunk's layout: encoding, channels, rate, 6 skipped bytes, bits. That
// makes 16 bytes, and an extensible format needs at least 10 more here.
std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk) {
    Reader reader(chunk);
    const auto encoding = reader.Read<std::uint16_t>();
    const auto channels = reader.Read<std::uint16_t>();
    const auto rate = reader.Read<std::uint32_t>();
    if (!encoding || !channels || !rate ||
        !reader.Skip(6)) {  // byte rate and block size follow from the rest
        return std::nullopt;
    }
    const auto bits = reader.Read<std::uint16_t>();
    if (!bits) {
        return std::nullopt;
    }
    Format format{*encoding, *channels, *rate, *bits};
    if (format.encoding == kFormatExtensible) {
        const auto extension = reader.Read<std::uint16_t>();
        // 22 bytes are 2 of valid bits, 4 of channel mask and 16 of sub-format; skipping the first
        // 6 lands on the sub-format's leading code.
        if (!extension || *extension < 22 || !reader.Skip(6)) {  // valid bits and channel mask come first
            return std::nullopt;
        }
        const auto subFormat = reader.Read<std::uint16_t>();
        if (!subFormat) {
            return std::nullopt;
        }
        format.encoding = *subFormat;
    }
    return format;
}

// Why the format cannot be played, or null when it can.
const char* Unsupported(const Format& format) {
    const bool pcm16 = format.encoding == kFormatPcm && format.bits == 16;
    const bool float32 = format.encoding == kFormatFloat && format.bits == 32;
    if (!pcm16 && !float32) {
        return "only 16-bit integer and 32-bit float samples are supported";
    }
    if (format.channels != 1 && format.channels != 2) {
        return "only mono and stereo are supported";
    }
    // The upper bound also keeps the rate within int, which MakeClip casts it to.
    if (format.sample_rate == 0 || format.sample_rate > 384000) {
        return "the sample rate is out of range";
    }
    return nullptr;
}

// The samples of the whole frames in `data`, as the file stores them (little-endian, as is this machine).
template <typename Sample>
std::vector<Sample> DecodeSamples(const Format& format, std::span<const std::uint8_t> data) {
    // Unsupported has already ruled out zero channels, so the division is defined. Dividing before
    // multiplying drops a partial frame: 10 bytes of 16-bit stereo give 10 / 4 * 2 = 4 samples,
    // and the last 2 bytes are left out.
    const std::size_t frameBytes = sizeof(Sample) * format.channels;
    std::vector<Sample> samples(data.size() / frameBytes * format.channels);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!samples.empty()) {
        std::memcpy(samples.data(), data.data(), samples.size() * sizeof(Sample));
    }
    return samples;
}

// 16-bit samples stay 16-bit: sounds are held for the whole run, and floats would take twice the memory.
std::shared_ptr<const AudioClip> MakeClip(std::string name, const Format& format,
                                          std::span<const std::uint8_t> data) {
    const auto rate = static_cast<int>(format.sample_rate);
    if (format.encoding == kFormatFloat) {
        return AudioClip::FromSamples(std::move(name), rate, format.channels,
                                      DecodeSamples<float>(format, data));
    }
    return AudioClip::FromPcm16(std::move(name), rate, format.channels,
                                DecodeSamples<std::int16_t>(format, data));
}

std::shared_ptr<const AudioClip> Refuse(std::string_view where, const char* reason) {
    Log::Error("sound '" + std::string(where) + "' is not loaded: " + reason);
    return nullptr;
}

// The clip `name` from the bytes of a WAV file; `where` names it in the log lines.
std::shared_ptr<const AudioClip> Decode(std::string name, std::string_view where,
                                        std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    if (!reader.ReadTag("RIFF") || !reader.Skip(4) || !reader.ReadTag("WAVE")) {
        return Refuse(where, "it is not a WAV file (no RIFF/WAVE header)");
    }
    std::optional<Format> format;
    // Eight bytes are a chunk's tag and size, so inside the loop the four-byte Take is full and
    // the size read always has a value. Fewer left-over bytes end the walk.
    while (reader.Remaining() >= 8) {
        const std::span<const std::uint8_t> tag = reader.Take(4);
        const std::uint32_t size = *reader.Read<std::uint32_t>();
        const bool isFormat = std::memcmp(tag.data(), "fmt ", 4) == 0;
        const bool isData = std::memcmp(tag.data(), "data", 4) == 0;
        if (isData && !format) {
            return Refuse(where, "its sample data comes before its format");
        }
        // Taken before the kind is examined, so an unknown chunk is stepped over as well. A size
        // beyond the end yields just the bytes that remain.
        const std::span<const std::uint8_t> chunk = reader.Take(size);
        if (isFormat) {
            format = ReadFormat(chunk);
            if (!format) {
                return Refuse(where, "its format chunk is cut short");
            }
            if (const char* reason = Unsupported(*format)) {
                return Refuse(where, reason);
            }
        } else if (isData) {
            if (chunk.size() < size) {
                Log::Warning("sound '" + std::string(where) +
                             "': its sample data is cut short; the frames present are kept");
            }
            // The first data chunk ends the walk; whatever follows it is not read.
            return MakeClip(std::move(name), *format, chunk);
        }
        // A 5-byte chunk is followed by 1 pad byte. The result can be ignored: if the pad is
        // absent nothing remains, and the loop ends.
        reader.Skip(size % 2);  // chunks are padded to an even length
    }
    return Refuse(where, format ? "it has no sample data" : "it has no format chunk");
}

}  // namespace

std::shared_ptr<const AudioClip> WavFile::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return Refuse(file.string(), "the file cannot be opened");
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                          std::istreambuf_iterator<char>());
    return Decode(file.stem().string(), file.string(), bytes);
}

std::shared_ptr<const AudioClip> WavFile::Parse(std::string name, std::span<const std::uint8_t> bytes) {
    // A separate copy, because Decode takes `name` by move while `where` is only a view that must
    // stay readable for its log lines.
    const std::string where = name;
    return Decode(std::move(name), where, bytes);
}

}  // namespace platform
