// The video track's tables read from MP4 files: the committed splash, files cut short, and broken ones
// refused with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video/Mp4VideoTrack.h"
#include "tests/video/VideoFiles.h"

namespace platform {
namespace {

// Hands whole files held in memory to Mp4VideoTrack::Read and checks either the tables it returns
// or the reason it gives for refusing. Apart from the garbage, the empty file and the header
// without tracks, the inputs come from the committed clip, used whole, cut with resize or damaged
// by renaming one box. The expected 640 by 360, 75 samples and 2.5 seconds therefore belong to
// that clip and have to change with it.
std::vector<std::uint8_t> SplashBytes() {
    const std::vector<unsigned char> bytes = ReadBytes(kSplashClip);
    return {bytes.begin(), bytes.end()};
}

// The splash with the first box of type `from` renamed, so that a reader no longer finds it.
std::vector<std::uint8_t> WithBoxRenamed(std::string_view from) {
    std::vector<std::uint8_t> bytes = SplashBytes();
    // Takes the first match anywhere in the bytes. Only the four letters are overwritten, so the
    // file's length and every stored offset stay as they were.
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end()) << from;
    if (at != bytes.end()) {
        std::fill_n(at, 4, 'x');
    }
    return bytes;
}

TEST(Mp4VideoTrackTest, ReadsTheSplashsTrackAndWhereEachPictureLies) {
    const std::vector<std::uint8_t> file = SplashBytes();
    std::string error;
    const std::optional<Mp4VideoTrack> track = Mp4VideoTrack::Read(file, error);
    ASSERT_TRUE(track.has_value()) << error;
    EXPECT_EQ(track->codec, "mp4v");
    EXPECT_EQ(track->width, 640);
    EXPECT_EQ(track->height, 360);
    EXPECT_NEAR(track->length, 2.5, 1e-3);
    EXPECT_FALSE(track->decoderConfig.empty()) << "MPEG-4 pictures need the stream's header first";
    ASSERT_EQ(track->samples.size(), 75u);
    const std::int64_t frame = track->samples.front().duration;
    EXPECT_NEAR(static_cast<double>(frame) / track->timeScale, 1.0 / 30, 1e-6);
    std::uint64_t end = 0;
    // Starts are compared exactly, in units of the time scale, so sample 3 must begin at three
    // durations with no rounding drift. `end` is the first byte after the previous sample: gaps
    // between samples pass, overlaps do not.
    for (std::size_t i = 0; i < track->samples.size(); ++i) {
        const Mp4VideoTrack::Sample& sample = track->samples[i];
        EXPECT_EQ(sample.start, static_cast<std::int64_t>(i) * frame) << "sample " << i;
        EXPECT_EQ(sample.duration, frame) << "sample " << i;
        EXPECT_GT(sample.size, 0u) << "sample " << i;
        EXPECT_GE(sample.offset, end) << "sample " << i << " overlaps the one before";
        end = sample.offset + sample.size;
    }
    EXPECT_LE(end, file.size());
}

TEST(Mp4VideoTrackTest, AFileCutShortKeepsItsTablesWithSamplesPastItsEnd) {
    std::vector<std::uint8_t> file = SplashBytes();
    // Works because the clip's movie box lies complete within its first half, so the cut only
    // loses picture data.
    file.resize(file.size() / 2);
    std::string error;
    const std::optional<Mp4VideoTrack> track = Mp4VideoTrack::Read(file, error);
    ASSERT_TRUE(track.has_value()) << error;
    ASSERT_EQ(track->samples.size(), 75u);
    EXPECT_GT(track->samples.back().offset, file.size());
}

TEST(Mp4VideoTrackTest, RefusesWhatItCannotPlayWithTheReason) {
    const std::vector<unsigned char> noTracks = Mp4Bytes(1000, 2500, false);
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* error;
    } cases[] = {
        {"Garbage", {'h', 'e', 'l', 'l', 'o', 0x00, 0xff, 0x13}, "it is not an MP4 file (no movie box)"},
        {"Empty", {}, "it is not an MP4 file (no movie box)"},
        {"HeaderWithoutTracks", {noTracks.begin(), noTracks.end()}, "it has no video stream"},
        {"NoVideoHandler", WithBoxRenamed("vide"), "it has no video stream"},
        {"NoSampleEntry", WithBoxRenamed("stsd"), "its video track does not say how it is coded"},
        {"NoSampleSizes", WithBoxRenamed("stsz"), "its sample sizes are missing or broken"},
        {"NoSampleTimes", WithBoxRenamed("stts"), "its sample times are missing or broken"},
        {"NoChunkOffsets", WithBoxRenamed("stco"), "its sample places are missing or broken"},
        {"NoChunkRuns", WithBoxRenamed("stsc"), "its sample places are missing or broken"},
        {"MovieCutShort",
         [] {
             std::vector<std::uint8_t> file = SplashBytes();
             // Too few bytes to hold the whole movie box, unlike the half file above, so the
             // expected reason is the same as for a file without one.
             file.resize(600);
             return file;
         }(),
         "it is not an MP4 file (no movie box)"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left by the case before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(Mp4VideoTrack::Read(c.file, error).has_value()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

}  // namespace
}  // namespace platform
