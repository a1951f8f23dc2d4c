// The committed splash clip: its size, its length by header and by pictures, and pictures worth showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/video/Mp4Duration.h"
#include "tests/video/ModuleDecoder.h"
#include "tests/video/VideoFiles.h"

namespace platform {
namespace {

// Decodes the whole committed clip through the built video module and judges the pictures that
// come out. DecodeSplash collects each one with its start and end times, and the tests compare
// those times with the length read from the file's header and look at the pixels. Both tests
// expect 75 pictures of the clip, so replacing it means revisiting these numbers.
struct Shown {
    double start = 0.0;
    double end = 0.0;
    VideoFrame frame;
};

std::vector<Shown> DecodeSplash() {
    ModuleDecoder opened = OpenWithModule(kSplashClip);
    std::unique_ptr<VideoDecoder>& decoder = opened.decoder;
    EXPECT_NE(decoder, nullptr) << kSplashClip << ": " << opened.error;
    std::vector<Shown> pictures;
    while (decoder != nullptr && decoder->HasAhead()) {
        Shown& shown = pictures.emplace_back();
        // The times are read before TakeAhead, because they belong to the picture still ahead;
        // ConvertTaken then fills in the pixels of the one just taken.
        shown.start = decoder->AheadStart();
        shown.end = decoder->AheadEnd();
        decoder->TakeAhead();
        EXPECT_TRUE(decoder->ConvertTaken(shown.frame));
    }
    // The text is looked at only after the loop has ended. A decoder that never opened gives an
    // empty text here, since the check above has already reported it.
    EXPECT_EQ(decoder != nullptr ? decoder->Error() : "", "");
    return pictures;
}

// Counts pixels clearly brighter than the frame's darkest tenth: a blank (one-colour) frame has none.
double ShareOfDetail(const VideoFrame& frame) {
    std::vector<int> luma;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        // The weights 2, 5 and 1 add up to 8, so the result stays within 0 to 255. Pure red gives
        // 255 * 2 / 8 = 63.
        luma.push_back((frame.rgba[i] * 2 + frame.rgba[i + 1] * 5 + frame.rgba[i + 2]) / 8);
    }
    std::vector<int> sorted = luma;
    // Only the value at the tenth's place is needed, so a full sort is spared. For 640 by 360 that
    // is index 23040 of 230400.
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 10, sorted.end());
    const int dark = sorted[sorted.size() / 10];
    const auto bright =
        std::count_if(luma.begin(), luma.end(), [dark](int value) { return value > dark + 40; });
    return static_cast<double>(bright) / static_cast<double>(luma.size());
}

// The reticle's red, which only the animation draws.
bool HasReticle(const VideoFrame& frame) {
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        // A pixel of (200, 40, 40) counts, while white fails because its green and blue are too
        // high.
        if (frame.rgba[i] > 150 && frame.rgba[i + 1] < 90 && frame.rgba[i + 2] < 90) {
            return true;
        }
    }
    return false;
}

TEST(SplashClipTest, IsAShortSmallClipOfTheLengthItsHeaderGives) {
    EXPECT_LT(std::filesystem::file_size(kSplashClip), 300u * 1024u) << "the clip ships with the game";
    std::string error;
    const std::optional<double> header = ReadMp4Duration(kSplashClip, error);
    ASSERT_TRUE(header) << error;
    EXPECT_NEAR(*header, 2.5, 0.05);

    const std::vector<Shown> pictures = DecodeSplash();
    ASSERT_EQ(pictures.size(), 75u) << "2.5 seconds at 30 pictures a second";
    EXPECT_DOUBLE_EQ(pictures.front().start, 0.0);
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_GT(pictures[i].start, pictures[i - 1].start) << "picture " << i;
        // Each picture must begin where the one before ended, so the last end equals the clip's
        // length.
        EXPECT_NEAR(pictures[i].start, pictures[i - 1].end, 1e-6) << "picture " << i << " leaves no gap";
    }
    EXPECT_NEAR(pictures.back().end, *header, 1e-3)
        << "the headless player waits as long as the pictures last";
    for (const Shown& shown : pictures) {
        ASSERT_EQ(shown.frame.width, 640);
        ASSERT_EQ(shown.frame.height, 360);
        ASSERT_EQ(shown.frame.rgba.size(), 640u * 360u * 4u);
    }
}

TEST(SplashClipTest, FirstAndMiddlePicturesAreNotBlankAndTheReticleShows) {
    const std::vector<Shown> pictures = DecodeSplash();
    ASSERT_EQ(pictures.size(), 75u);
    // The middle of 75 pictures is index 37, a little over 1.2 seconds in.
    for (std::size_t index : {std::size_t{0}, pictures.size() / 2}) {
        EXPECT_GT(ShareOfDetail(pictures[index].frame), 0.01) << "picture " << index << " is blank";
    }
    EXPECT_TRUE(HasReticle(pictures[pictures.size() / 2].frame));
}

}  // namespace
}  // namespace platform
