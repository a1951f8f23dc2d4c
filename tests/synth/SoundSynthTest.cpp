// The committed sounds are the synthesiser's output: running it again gives the same files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundSynthTest, CommittedSoundsMatchWhatTheToolMakes) {
    const std::filesystem::path fresh =
        std::filesystem::temp_directory_path() / ("sniper-synth-" + std::to_string(::getpid()));
    ASSERT_EQ(std::system((std::string(SOUND_SYNTH) + " " + fresh.string()).c_str()), 0);
    const std::filesystem::path committed = std::filesystem::path(SNIPER_CONTENT_DIR) / "sounds";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fresh)) {
        ++files;
        const std::vector<unsigned char> made = Bytes(entry.path());
        const std::vector<unsigned char> kept = Bytes(committed / entry.path().filename());
        ASSERT_EQ(made.size(), kept.size())
            << entry.path().filename() << " is missing or stale in content/sounds";
        // 16-bit samples after the 44-byte header; a different maths library may round a sample differently.
        for (std::size_t i = 44; i + 1 < made.size(); i += 2) {
            const auto sample = [](const std::vector<unsigned char>& b, std::size_t at) {
                return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
            };
            ASSERT_LE(std::abs(sample(made, i) - sample(kept, i)), 2)
                << entry.path().filename() << " at byte " << i;
        }
    }
    EXPECT_EQ(files, 20);  // 15 effects (three human-hit variants, two ambience loops) and three music tracks
    std::filesystem::remove_all(fresh);
}

}  // namespace
