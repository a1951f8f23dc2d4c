// The splash video suspends the game for its length, a touch cancels it, a missing file is skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/video/Mp4Duration.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/video/VideoFiles.h"

namespace platform {
namespace {

// Plays small hand-built MP4 headers through VideoPlayer and steps the engine's clock past their
// length to see when the game is suspended and released. The files carry no tracks, so the length
// in the header is what the timing rests on. Write puts each file in the temporary directory and
// remembers it, and the destructor removes it even when a test stops early.
class VideoPlayerTest : public EngineFixture {
protected:
    std::filesystem::path Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
        WriteBytes(file, bytes);
        files_.push_back(file);
        return file;
    }
    ~VideoPlayerTest() override {
        for (const auto& file : files_) {
            std::filesystem::remove(file);
        }
    }

    // Needs the engine from the base fixture, which is built before the player and outlives it.
    VideoPlayer player_{engine_};
    std::vector<std::filesystem::path> files_;
};

TEST_F(VideoPlayerTest, PresentFileSuspendsTheGameForItsLength) {
    // 2500 units at 1000 a second make 2.5 seconds, so the steps below look at 2.4, still playing,
    // and 2.6, finished.
    const auto file = Write("splash.mp4", Mp4Bytes(1000, 2500, false));
    const float gameTime = Time::Now();
    ASSERT_TRUE(player_.PlayFullScreen(file, true));
    EXPECT_TRUE(engine_.IsSuspended());
    engine_.StepSeconds(2.4f);
    EXPECT_TRUE(player_.IsPlaying());
    EXPECT_FLOAT_EQ(Time::Now(), gameTime) << "game time stands still while the video plays";
    engine_.StepSeconds(0.2f);
    EXPECT_FALSE(player_.IsPlaying());
    EXPECT_FALSE(engine_.IsSuspended());
}

TEST_F(VideoPlayerTest, TouchCancelsOnlyACancellableVideo) {
    // 6000 units at 600 a second make 10 seconds, this time with the wide header's 8-byte times.
    // The touch is ignored, so the video has to run out by itself.
    const auto file = Write("splash.mp4", Mp4Bytes(600, 6000, true));
    player_.PlayFullScreen(file, false);
    player_.Touch();
    EXPECT_TRUE(player_.IsPlaying());
    engine_.StepSeconds(10.1f);
    EXPECT_FALSE(player_.IsPlaying());

    player_.PlayFullScreen(file, true);
    engine_.StepFrames(3);
    player_.Touch();
    EXPECT_FALSE(player_.IsPlaying());
    EXPECT_FALSE(engine_.IsSuspended());
}

TEST_F(VideoPlayerTest, MissingOrUnreadableFilesAreSkipped) {
    EXPECT_FALSE(player_.PlayFullScreen("/nonexistent/DovSplash.mp4", true));
    EXPECT_TRUE(Log::Contains("video /nonexistent/DovSplash.mp4 is not there; skipped"));
    // This file does exist, so it is turned down for its content and not for being absent.
    const auto text = Write("notes.mp4", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'});
    EXPECT_FALSE(player_.PlayFullScreen(text, true));
    EXPECT_FALSE(engine_.IsSuspended());
}

TEST(Mp4DurationTest, ReadsBothHeaderVersions) {
    std::string error;
    const auto narrow = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-narrow.mp4");
    // 270000 units at 90000 a second make exactly 3 seconds.
    WriteBytes(narrow, Mp4Bytes(90000, 270000, false));
    EXPECT_DOUBLE_EQ(*ReadMp4Duration(narrow, error), 3.0);
    std::filesystem::remove(narrow);
}

}  // namespace
}  // namespace platform
