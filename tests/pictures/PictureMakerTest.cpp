// The committed pictures are the picture maker's output, and every sprite the content names has one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "platform/render/gl/PngFile.h"

namespace {

const std::filesystem::path kContent = SNIPER_CONTENT_DIR;

// Gives file names without their extension, from this folder only and not from those inside it.
// The set is ordered, so two folders compare equal whatever order the files are listed in. A
// missing folder makes the iterator throw.
std::set<std::string> PictureNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            names.insert(entry.path().stem().string());
        }
    }
    return names;
}

TEST(PictureMakerTest, CommittedPicturesMatchWhatTheToolDraws) {
    // The process id keeps test runs going on at the same time from writing into one another's
    // folder.
    const std::filesystem::path fresh =
        std::filesystem::temp_directory_path() / ("sniper-pictures-" + std::to_string(::getpid()));
    // The shell discards the tool's normal output, while its error output still shows. The test
    // stops on any status but 0, since there would be no full set to compare.
    ASSERT_EQ(std::system((std::string(PICTURE_MAKER) + " " + fresh.string() + " > /dev/null").c_str()), 0);
    const std::set<std::string> made = PictureNames(fresh);
    // Compares both ways: a picture without a drawn counterpart fails just as a missing one does.
    EXPECT_EQ(made, PictureNames(kContent / "pictures")) << "content/pictures has missing or stale files";
    for (const std::string& name : made) {
        std::string error;
        const auto drawn = platform::PngFile::Read(fresh / (name + ".png"), error);
        ASSERT_TRUE(drawn) << error;
        const auto kept = platform::PngFile::Read(kContent / "pictures" / (name + ".png"), error);
        ASSERT_TRUE(kept) << error;
        // Both sizes must match before the loop below, which uses one index, bounded by the drawn
        // picture, for both pixel arrays.
        ASSERT_EQ(drawn->width, kept->width) << name;
        ASSERT_EQ(drawn->height, kept->height) << name;
        // Pixels, not bytes: another zlib packs the same pixels differently, and another maths library may
        // round an edge pixel's sin or cos the other way.
        for (std::size_t i = 0; i < drawn->rgba.size(); ++i) {
            // The bytes widen to int before the subtraction, so 3 - 5 gives -2 and not a wrapped
            // value. A difference of 2 passes and 3 fails.
            ASSERT_LE(std::abs(drawn->rgba[i] - kept->rgba[i]), 2) << name << " at byte " << i;
        }
    }
    // Reached only when no ASSERT above has failed; otherwise the drawn pictures stay in the
    // temporary folder.
    std::filesystem::remove_all(fresh);
}

TEST(PictureMakerTest, EverySpriteTheContentNamesHasAPicture) {
    // The raw string needs its own delimiter because the pattern contains a bracket followed by a
    // quote, which would end a plain one. Group 1 is the name; an empty name does not match.
    const std::regex sprite(R"re("sprite"\s*:\s*"([^"]+)")re");
    const std::set<std::string> pictures = PictureNames(kContent / "pictures");
    int named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        // Has to be a named string that outlives the loop, since the regex iterator and its
        // matches point into it.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (auto match = std::sregex_iterator(text.begin(), text.end(), sprite);
             match != std::sregex_iterator(); ++match) {
            ++named;
            EXPECT_TRUE(pictures.contains((*match)[1].str()))
                << entry.path().filename() << " names sprite '" << (*match)[1].str() << "' without a picture";
        }
    }
    // Without this the test would also pass if the pattern or the folder stopped yielding any
    // names at all.
    EXPECT_GT(named, 0);
}

}  // namespace
