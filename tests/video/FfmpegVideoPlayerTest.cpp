// The decoding player shows the picture due at each frame, ends with the video, cancels on a touch and skips
// files FFmpeg cannot play.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video/FfmpegVideoPlayer.h"
#include "tests/store/TempDir.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"
#include "tests/video/ModuleDecoder.h"
#include "tests/video/VideoFiles.h"

namespace platform {
namespace {

// Views the pixel bytes as text without copying them. The hash is only compared with others from
// the same run, and it leaves out the picture's dimensions.
std::size_t Hash(const VideoFrame& frame) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(frame.rgba.data()), frame.rgba.size()));
}

struct Picture {
    double start = 0.0;
    double end = 0.0;
    std::size_t hash = 0;  // of its RGBA pixels
};

// Every picture of `file`, decoded on its own to tell which one the player shows.
std::vector<Picture> DecodeAll(const std::filesystem::path& file) {
    // The decoder below is a reference into this object, which therefore has to stay in scope
    // until the last picture is converted.
    ModuleDecoder opened = OpenWithModule(file);
    std::unique_ptr<VideoDecoder>& decoder = opened.decoder;
    // ASSERT cannot be used in a function that returns a value. After a failure the loop is
    // skipped and the empty list fails the caller's size check.
    EXPECT_NE(decoder, nullptr) << file << ": " << opened.error;
    std::vector<Picture> pictures;
    VideoFrame frame;
    while (decoder != nullptr && decoder->HasAhead()) {
        Picture& picture = pictures.emplace_back();
        // The times must be read while the picture is still ahead, because TakeAhead moves on to
        // the next one. ConvertTaken then fills the reused frame with the pixels of the picture
        // just taken.
        picture.start = decoder->AheadStart();
        picture.end = decoder->AheadEnd();
        decoder->TakeAhead();
        decoder->ConvertTaken(frame);
        picture.hash = Hash(frame);
    }
    return pictures;
}

// A line "video FILE ...REASON...; skipped" was logged.
testing::AssertionResult LoggedSkip(const std::filesystem::path& file, std::string_view reason) {
    // The trailing space stops a longer path that begins with this one from matching.
    const std::string start = "video " + file.string() + " ";
    const std::vector<LogLine> lines = Log::Lines();
    const bool logged = std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.text.starts_with(start) && line.text.find(reason) != std::string::npos &&
               line.text.ends_with("; skipped");
    });
    if (logged) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "no line '" << start << "..." << reason << "...; skipped'";
}

// Whether a library whose file name starts with `name` is mapped into this process.
bool IsMapped(std::string_view name) {
    // Linux lists the process's mappings here, with the file path at the end of a line. Anonymous
    // mappings have no slash and are passed over. Matching by prefix accepts a library name that
    // carries a version suffix.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.rfind('/');
        if (slash != std::string::npos && std::string_view(line).substr(slash + 1).starts_with(name)) {
            return true;
        }
    }
    return false;
}

class FfmpegVideoPlayerTest : public EngineFixture {
protected:
    // The engine lives in the base class, so it is built before the player and destroyed after it.
    FfmpegVideoPlayer player_{engine_};
    TempDir folder_;
};

struct Pace {
    const char* name;
    float frameSeconds;  // the engine's frame length
    bool showsEvery;     // frames come at least as often as pictures, so none is dropped
};

void PrintTo(const Pace& pace, std::ostream* out) {
    *out << pace.name;
}

class FfmpegVideoPlayerPaceTest : public FfmpegVideoPlayerTest, public testing::WithParamInterface<Pace> {};

// Works out independently which picture is due after each engine frame and compares its hash with
// what the player shows. The serial must change exactly when the picture does.
TEST_P(FfmpegVideoPlayerPaceTest, ShowsTheLatestDuePictureEachFrameAndEndsWithTheLast) {
    const Pace& pace = GetParam();
    const std::vector<Picture> pictures = DecodeAll(kSplashClip);
    ASSERT_EQ(pictures.size(), 75u);
    ASSERT_TRUE(player_.PlayFullScreen(kSplashClip, true));
    EXPECT_TRUE(engine_.IsSuspended());
    EXPECT_EQ(player_.CurrentFrame(), nullptr) << "no frame has passed, so no picture is due";

    // The player adds up the clock's frame lengths as this loop does, so both agree on every boundary.
    double played = 0.0;
    // The position one frame earlier. Together with played it brackets the moment the video ended.
    double before = 0.0;
    // One past the last index, so the first picture shown always counts as new.
    std::size_t shownIndex = pictures.size();
    std::uint64_t shownSerial = 0;
    std::size_t newPictures = 0;
    while (player_.IsPlaying()) {
        ASSERT_LT(played, 5.0) << "the video does not end";
        engine_.Frame(pace.frameSeconds);
        before = played;
        // Uses the delta the clock reports rather than the requested frame length, because that is
        // what the player sees.
        played += engine_.GetClock().UnscaledDelta();
        // On the ending frame there is no picture left to compare. Both times are already updated,
        // which the checks after the loop rely on.
        if (!player_.IsPlaying()) {
            break;
        }
        // Finds the last picture whose start has been reached. With starts of 0, 0.04 and 0.08 and
        // 0.05 seconds played, due stops at 1. It stays at 0 if the second picture has not
        // started.
        std::size_t due = 0;
        while (due + 1 < pictures.size() && pictures[due + 1].start <= played) {
            ++due;
        }
        const VideoFrame* frame = player_.CurrentFrame();
        ASSERT_NE(frame, nullptr) << "at " << played << " s";
        EXPECT_EQ(Hash(*frame), pictures[due].hash) << "at " << played << " s picture " << due << " is due";
        if (due != shownIndex) {
            // The first serial of a run is not fixed, as serials carry on from earlier videos.
            // After that a new picture raises it by one, even when due jumps over several: dropped
            // pictures use up no serial.
            if (newPictures > 0) {
                EXPECT_EQ(frame->serial, shownSerial + 1) << "at " << played << " s";
            }
            ++newPictures;
        } else {
            EXPECT_EQ(frame->serial, shownSerial) << "at " << played << " s the picture stays";
        }
        shownIndex = due;
        shownSerial = frame->serial;
    }
    // The two checks pin the end to the first frame that reaches the last picture's end. The small
    // margin absorbs rounding in the summed frame lengths.
    EXPECT_GE(played, pictures.back().end - 1e-6) << "the video ends with its last picture, not sooner";
    EXPECT_LT(before, pictures.back().end - 1e-6) << "nor a frame later";
    if (pace.showsEvery) {
        EXPECT_EQ(newPictures, pictures.size());
        EXPECT_EQ(shownIndex, pictures.size() - 1);
    } else {
        // Integer division makes the bound 37, so at most 36 of the 75 pictures may appear at the
        // slow pace.
        EXPECT_LT(newPictures, pictures.size() / 2) << "pictures that fell behind are dropped";
    }
    EXPECT_FALSE(engine_.IsSuspended());
    EXPECT_EQ(player_.CurrentFrame(), nullptr);
}

// The uneven length makes frame boundaries fall at shifting points within the pictures, which a
// regular pace could miss.
INSTANTIATE_TEST_SUITE_P(Paces, FfmpegVideoPlayerPaceTest,
                         testing::Values(Pace{"SixtyFramesASecond", 1.0f / 60, true},
                                         Pace{"UnevenFaster", 0.0137f, true},
                                         Pace{"TenFramesASecond", 0.1f, false}),
                         CaseName{});

TEST_F(FfmpegVideoPlayerTest, TouchCancelsOnlyACancellableVideoAndItsPictureGoes) {
    ASSERT_TRUE(player_.PlayFullScreen(kSplashClip, false));
    engine_.StepFrames(5);
    player_.Touch();
    EXPECT_TRUE(player_.IsPlaying());
    // Together with the five frames above this passes the end of the clip, so the video stops by
    // itself and not because of the touch.
    engine_.StepSeconds(2.6f);
    EXPECT_FALSE(player_.IsPlaying());

    ASSERT_TRUE(player_.PlayFullScreen(kSplashClip, true));
    engine_.StepFrames(3);
    const VideoFrame* frame = player_.CurrentFrame();
    ASSERT_NE(frame, nullptr);
    // The first video ran through its 75 pictures, so a serial that restarted with each video
    // would still be tiny after three frames.
    EXPECT_GT(frame->serial, 75u) << "serials keep growing across videos";
    player_.Touch();
    EXPECT_FALSE(player_.IsPlaying());
    EXPECT_FALSE(engine_.IsSuspended());
    EXPECT_EQ(player_.CurrentFrame(), nullptr);
    EXPECT_TRUE(Log::Contains("video cancelled by a touch"));
}

TEST_F(FfmpegVideoPlayerTest, ACutShortClipPlaysThePicturesItHasAndEnds) {
    std::vector<unsigned char> bytes = ReadBytes(kSplashClip);
    // Dropping the second half loses picture data but keeps the start of the file, where the
    // header is.
    bytes.resize(bytes.size() / 2);
    const std::filesystem::path file = folder_.Path() / "half.mp4";
    WriteBytes(file, bytes);
    ASSERT_TRUE(player_.PlayFullScreen(file, true)) << "the header at the front is whole";
    int frames = 0;
    // The frame limit turns a video that never ends into a failure instead of a hang.
    while (player_.IsPlaying() && frames < 600) {
        engine_.StepFrames(1);
        ++frames;
    }
    EXPECT_FALSE(player_.IsPlaying());
    EXPECT_GT(frames, 6);
    EXPECT_LT(frames, 140) << "it ends with its last picture, before the length its header gives";
    EXPECT_FALSE(engine_.IsSuspended());
}

// A file the player has to refuse, with the part of the log line that says why.
struct Unplayable {
    const char* name;
    std::vector<unsigned char> bytes;  // empty: no file at all
    const char* reason;                // in the logged line
};

void PrintTo(const Unplayable& unplayable, std::ostream* out) {
    *out << unplayable.name;
}

class FfmpegVideoPlayerSkipTest : public FfmpegVideoPlayerTest,
                                  public testing::WithParamInterface<Unplayable> {};

TEST_P(FfmpegVideoPlayerSkipTest, IsSkippedWithALogLineNamingTheFile) {
    const Unplayable& unplayable = GetParam();
    const std::filesystem::path file = folder_.Path() / "DovSplash.mp4";
    // The scratch folder starts without this file, so the case with no bytes tests a missing path.
    if (!unplayable.bytes.empty()) {
        WriteBytes(file, unplayable.bytes);
    }
    EXPECT_FALSE(player_.PlayFullScreen(file, true));
    EXPECT_FALSE(player_.IsPlaying());
    EXPECT_FALSE(engine_.IsSuspended());
    EXPECT_EQ(player_.CurrentFrame(), nullptr);
    EXPECT_TRUE(LoggedSkip(file, unplayable.reason));
    // A skipped video must not start late, on a following frame.
    engine_.StepFrames(3);
    EXPECT_FALSE(player_.IsPlaying());
}

// The cases fail at successive stages: no file, bytes that are not MP4, and an MP4 header without
// a video stream. Reasons are matched as substrings, so the second can leave its bracket open and
// ignore the detail that follows.
INSTANTIATE_TEST_SUITE_P(Files, FfmpegVideoPlayerSkipTest,
                         testing::Values(Unplayable{"Missing", {}, "is not there"},
                                         Unplayable{"Garbage",
                                                    {'h', 'e', 'l', 'l', 'o', 0x00, 0xff, 0x13, 0x37, 'w',
                                                     'o', 'r', 'l', 'd'},
                                                    "cannot be played (it is not an MP4 file"},
                                         Unplayable{"HeaderWithoutTracks", Mp4Bytes(1000, 2500, false),
                                                    "cannot be played (it has no video stream)"}),
                         CaseName{});

// FFmpeg is in the process only while a video plays: the game does not carry it for the whole run.
TEST_F(FfmpegVideoPlayerTest, LoadsTheDecoderLibrariesOnlyWhileAVideoPlays) {
    // This also fails if the test program links FFmpeg itself or an earlier test left the module
    // loaded.
    EXPECT_FALSE(IsMapped("libavcodec.so"));
    ASSERT_TRUE(player_.PlayFullScreen(kSplashClip, true));
    engine_.StepFrames(2);
    EXPECT_TRUE(IsMapped("libavcodec.so"));
    EXPECT_TRUE(IsMapped("libsniper_video.so"));
    // Longer than the clip, so the video ends on its own, and both the module and the codec
    // library it brought in must be unmapped.
    engine_.StepSeconds(3.5f);
    ASSERT_FALSE(player_.IsPlaying());
    EXPECT_FALSE(IsMapped("libsniper_video.so"));
    EXPECT_FALSE(IsMapped("libavcodec.so"));

    ASSERT_TRUE(player_.PlayFullScreen(kSplashClip, true)) << "the module loads again for the next video";
    engine_.StepFrames(2);
    EXPECT_NE(player_.CurrentFrame(), nullptr);
    player_.Touch();
    EXPECT_FALSE(IsMapped("libavcodec.so")) << "a cancelled video unloads it too";
}

struct MissingModule {
    const char* name;
    // A function instead of a ready path, because the scratch folder does not exist yet when the
    // parameters are built. Lambdas without captures convert to this pointer type.
    std::string (*file)(const std::filesystem::path& folder);  // the module to load, given a scratch folder
    const char* reason;                                        // in the logged line
};

void PrintTo(const MissingModule& missing, std::ostream* out) {
    *out << missing.name;
}

// Does not derive from FfmpegVideoPlayerTest, whose player uses the default module; here the test
// builds its own player with the module under test.
class FfmpegVideoPlayerModuleTest : public EngineFixture, public testing::WithParamInterface<MissingModule> {
protected:
    TempDir folder_;
};

// Without the module the splash is skipped, once per video and with the reason, and the game goes on.
TEST_P(FfmpegVideoPlayerModuleTest, SkipsEveryVideoWithALogLineWhenTheModuleCannotLoad) {
    const MissingModule& missing = GetParam();
    FfmpegVideoPlayer player(engine_, missing.file(folder_.Path()));
    for (int video = 0; video < 2; ++video) {
        // Clearing the log keeps the first round's line from satisfying the second, so the failure
        // must be reported again for each video.
        Log::Clear();
        EXPECT_FALSE(player.PlayFullScreen(kSplashClip, true));
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_FALSE(engine_.IsSuspended());
        EXPECT_TRUE(LoggedSkip(kSplashClip, "the video module cannot be loaded: "));
        EXPECT_TRUE(LoggedSkip(kSplashClip, missing.reason));
        // The frame count shows that the skipped video did not leave the engine suspended.
        const std::uint64_t before = engine_.GetClock().FrameCount();
        engine_.StepFrames(3);
        EXPECT_EQ(engine_.GetClock().FrameCount(), before + 3) << "the engine runs on";
        EXPECT_EQ(player.CurrentFrame(), nullptr);
    }
    EXPECT_FALSE(IsMapped("libavcodec.so"));
}

// Three ways to fail: no such file, a file the loader rejects, and a genuine library without the
// entry function. The last is a bare name, which the system loader finds on its own search path,
// so the scratch folder is not needed.
INSTANTIATE_TEST_SUITE_P(
    Modules, FfmpegVideoPlayerModuleTest,
    testing::Values(
        MissingModule{"Absent",
                      [](const std::filesystem::path& folder) { return (folder / "absent.so").string(); },
                      "absent.so"},
        MissingModule{"NotALibrary",
                      [](const std::filesystem::path& folder) {
                          const std::filesystem::path file = folder / "text.so";
                          WriteBytes(file, {'n', 'o', 't', ' ', 'E', 'L', 'F'});
                          return file.string();
                      },
                      "text.so"},
        MissingModule{"AnotherLibrary", [](const std::filesystem::path&) { return std::string("libm.so.6"); },
                      "has no SniperOpenVideo: it is not the video module"}),
    CaseName{});

}  // namespace
}  // namespace platform
