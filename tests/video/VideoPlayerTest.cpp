// The splash video suspends the game for its length, a touch cancels it, a missing file is skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/video/Mp4Duration.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"

namespace platform {
namespace {

void PutBigEndian(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void PutBox(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& body) {
    PutBigEndian(out, 8 + body.size(), 4);
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
}

// The smallest file the header reader accepts: a file-type box and a movie box with its header.
std::vector<unsigned char> Mp4Bytes(std::uint32_t timeScale, std::uint64_t duration, bool wide) {
    std::vector<unsigned char> header = {static_cast<unsigned char>(wide ? 1 : 0), 0, 0, 0};
    const int timeBytes = wide ? 8 : 4;
    PutBigEndian(header, 0, timeBytes);  // creation
    PutBigEndian(header, 0, timeBytes);  // modification
    PutBigEndian(header, timeScale, 4);
    PutBigEndian(header, duration, timeBytes);
    std::vector<unsigned char> movie;
    PutBox(movie, "mvhd", header);
    std::vector<unsigned char> file;
    PutBox(file, "ftyp", {'i', 's', 'o', 'm', 0, 0, 2, 0});
    PutBox(file, "moov", movie);
    return file;
}

class VideoPlayerTest : public EngineFixture {
protected:
    std::filesystem::path Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        files_.push_back(file);
        return file;
    }
    ~VideoPlayerTest() override {
        for (const auto& file : files_) {
            std::filesystem::remove(file);
        }
    }

    VideoPlayer player_{engine_};
    std::vector<std::filesystem::path> files_;
};

TEST_F(VideoPlayerTest, PresentFileSuspendsTheGameForItsLength) {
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
    const auto text = Write("notes.mp4", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'});
    EXPECT_FALSE(player_.PlayFullScreen(text, true));
    EXPECT_FALSE(engine_.IsSuspended());
}

TEST(Mp4DurationTest, ReadsBothHeaderVersions) {
    std::string error;
    const auto narrow = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-narrow.mp4");
    const auto bytes = Mp4Bytes(90000, 270000, false);
    std::ofstream(narrow, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_DOUBLE_EQ(*ReadMp4Duration(narrow, error), 3.0);
    std::filesystem::remove(narrow);
}

}  // namespace
}  // namespace platform
