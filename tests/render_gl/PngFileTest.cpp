// PNG files: what is written reads back the same, and bad files are refused with a reason naming them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/gl/PngFile.h"
#include "tests/store/TempDir.h"
#include "tests/support/CaseName.h"

namespace platform {
namespace {

// Three by two, with clear, half-clear and opaque pixels.
PngImage Sample() {
    // Six pixels of four bytes, 24 in all. Colour is kept even where alpha is 0 or 1, so a
    // conversion to premultiplied colour on the way would show up as a difference.
    return {
        3, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 200, 100, 50, 255, 7, 8, 9, 1}};
}

TEST(PngFileTest, WrittenPixelsReadBackUnchanged) {
    TempDir folder;
    const std::filesystem::path file = folder.Path() / "sample.png";
    std::string error;
    ASSERT_TRUE(PngFile::Write(file, Sample(), error)) << error;
    const auto read = PngFile::Read(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->rgba, Sample().rgba);
    // A finished write must leave no ".part" file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "sample.png.part"));
}

// Two values of content are signals, not file content: "-" leaves the file out, and "cut" stands
// for a real picture with its end missing.
struct BadFileCase {
    std::string name;
    std::string content;  // what the file holds; "-" for no file at all
    std::string reason;   // a part of the message
};

void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

class PngBadFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(PngBadFileTest, IsRefusedWithAReasonNamingTheFile) {
    TempDir folder;
    const std::filesystem::path file = folder.Path() / "picture.png";
    std::string content = GetParam().content;
    // A valid picture is written, read back as raw bytes and shortened to its first two thirds; 90
    // bytes would become 60. The start stays intact, so the file is still recognised as PNG and
    // must fail as damaged instead.
    if (content == "cut") {
        std::string error;
        ASSERT_TRUE(PngFile::Write(file, Sample(), error)) << error;
        std::ifstream in(file, std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        content.resize(content.size() * 2 / 3);
    }
    if (content != "-") {
        // Binary mode keeps the bytes exact, and truncation drops the full picture written for
        // "cut". Empty content still creates a file, which separates "Empty" from "Missing".
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    }
    std::string error;
    EXPECT_FALSE(PngFile::Read(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, PngBadFileTest,
                         testing::Values(BadFileCase{"Missing", "-", "no picture file"},
                                         BadFileCase{"Empty", "", "is not a PNG picture"},
                                         BadFileCase{"Text", "hello, not a picture", "is not a PNG picture"},
                                         BadFileCase{"CutShort", "cut", "is damaged"}),
                         CaseName());

TEST(PngFileTest, FailedWritesSayWhyAndKeepTheEarlierFile) {
    TempDir folder;
    std::string error;
    // The "missing" folder doesn't exist, and the write is expected to fail instead of creating
    // it.
    EXPECT_FALSE(PngFile::Write(folder.Path() / "missing" / "shot.png", Sample(), error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;

    const std::filesystem::path kept = folder.Path() / "kept.png";
    ASSERT_TRUE(PngFile::Write(kept, Sample(), error)) << error;
    PngImage wrong = Sample();
    // 3 * 2 * 4 is 24 bytes, so one fewer gives the 23 named in the message.
    wrong.rgba.pop_back();
    EXPECT_FALSE(PngFile::Write(kept, wrong, error));
    EXPECT_NE(error.find("3x2 pixels with 23 bytes"), std::string::npos) << error;
    // The refused write went to the same path, so reading it now shows the earlier picture
    // survived.
    EXPECT_TRUE(PngFile::Read(kept, error)) << error;
}

}  // namespace
}  // namespace platform
