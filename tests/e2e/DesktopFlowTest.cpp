// The game in a real window on the test display: it passes the splash and the loading wait, answers mouse
// clicks that arrive as real window events, draws its UI, and its sound card's output carries the music and
// the clicks.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/render/gl/PngFile.h"
#include "tests/e2e/AutomationClient.h"
#include "tests/e2e/RealPointer.h"

extern char** environ;

namespace e2e {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kMainMenu = "Canvas/Screens/MainMenu";
constexpr const char* kLevelSelection = "Canvas/Screens/LevelSelection";
constexpr const char* kStore = "Canvas/Screens/Store";
constexpr const char* kConsentAccept = "Canvas/Dialogs/Consent/Dialog/Window/Accept";
constexpr int kMixRate = 48000;  // the sound card's rate: interleaved stereo floats in the disk driver's file

class DesktopFlowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!pointer_.Problem().empty()) {
            GTEST_SKIP() << pointer_.Problem();
        }
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", AudioFile().c_str(), 1);
        game_ = std::make_unique<AutomationClient>(folder_, std::vector<std::string>{},
                                                   AutomationClient::Mode::Windowed);
    }
    ~DesktopFlowTest() override {
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path AudioFile() const { return folder_ / "audio.raw"; }

    bool IsShowing(const std::string& path) {
        const json answer = game_->Send({{"cmd", "get"}, {"path", path}});
        return answer.value("ok", false) && answer.value("activeInHierarchy", false);
    }
    std::string Scene() { return game_->Ok({{"cmd", "scene"}}).value("scene", ""); }

    // A left click where a player would put the mouse on `path`, sent to the display as real input.
    void RealClick(const std::string& path) {
        const json point = game_->Ok({{"cmd", "point"}, {"path", path}})["point"];
        ASSERT_TRUE(point.is_array()) << point;
        const auto [x, y] = game_->DesktopPoint(point[0].get<double>(), point[1].get<double>());
        pointer_.Click(x, y);
    }
    void ClickAndWaitFor(const std::string& button, const std::string& shown) {
        RealClick(button);
        EXPECT_TRUE(WaitFor([&] { return IsShowing(shown); }, std::chrono::seconds(10)))
            << "clicking " << button << " did not show " << shown << "\n"
            << game_->LogTail();
    }

    void BootToMainMenu() {
        ASSERT_TRUE(WaitFor([&] { return Scene() == "MainMenu" && IsShowing(kConsentAccept); }))
            << "the main menu did not come up\n"
            << game_->LogTail();
    }

    // A picture of the window as it stands, kept in the test's folder.
    platform::PngImage Screenshot(const std::string& name) {
        return game_->Screenshot(folder_ / (name + ".png"));
    }
    // The element's own colour shows near its left edge (clear of a centred label), where the game puts it.
    void ExpectDrawn(const platform::PngImage& picture, const std::string& path) {
        const json point = game_->Ok({{"cmd", "point"}, {"path", path}})["point"];
        const json size = game_->Ok(
            {{"cmd", "get"}, {"path", path}, {"component", "RectTransform"}})["fields"]["sizeDelta"];
        const json colour =
            game_->Ok({{"cmd", "get"}, {"path", path}, {"component", "Image"}})["fields"]["color"];
        ASSERT_TRUE(point.is_array() && size.is_array() && colour.is_array()) << path;
        const int x = static_cast<int>(point[0].get<double>() - 0.42 * size[0].get<double>());
        const int y = picture.height - 1 - static_cast<int>(point[1].get<double>());
        ASSERT_TRUE(x >= 0 && x < picture.width && y >= 0 && y < picture.height) << path;
        const std::uint8_t* pixel = &picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4)];
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(pixel[channel], colour[channel].get<double>() * 255.0, 16.0)
                << path << " channel " << channel << " at (" << x << ", " << y << ")";
        }
    }

    std::uintmax_t AudioWritten() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(AudioFile(), error);
        return error ? 0 : size;
    }

    std::filesystem::path folder_ = FreshFolder("sniper-desktop");
    RealPointer pointer_;
    std::unique_ptr<AutomationClient> game_;
};

// A blank or near-blank picture has few colours; a drawn menu has text edges, panels and buttons.
std::size_t DistinctColours(const platform::PngImage& picture) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        colours.insert(std::uint32_t(picture.rgba[i]) << 16 | std::uint32_t(picture.rgba[i + 1]) << 8 |
                       picture.rgba[i + 2]);
    }
    return colours.size();
}

// What the sound card played, mixed down to mono.
std::vector<float> ReadMix(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> stereo(std::filesystem::file_size(file) / sizeof(float));
    in.read(reinterpret_cast<char*>(stereo.data()),
            static_cast<std::streamsize>(stereo.size() * sizeof(float)));
    std::vector<float> mono(stereo.size() / 2);
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        mono[frame] = 0.5f * (stereo[2 * frame] + stereo[2 * frame + 1]);
    }
    return mono;
}

double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += double(samples[i]) * samples[i];
    }
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// The clip at the sound card's rate, mono (the game's sounds are mono).
std::vector<float> ClipAtMixRate(const std::filesystem::path& file) {
    const std::shared_ptr<const platform::AudioClip> clip = platform::WavFile::Load(file);
    EXPECT_TRUE(clip) << file;
    std::vector<float> resampled;
    if (!clip) {
        return resampled;
    }
    const double step = double(clip->SampleRate()) / kMixRate;
    for (double at = 0.0; at + 1.0 < double(clip->FrameCount()); at += step) {
        const auto index = static_cast<std::int64_t>(at);
        const double t = at - double(index);
        resampled.push_back(float((1.0 - t) * clip->Sample(index, 0) + t * clip->Sample(index + 1, 0)));
    }
    return resampled;
}

// The best normalised correlation of `pattern` with `mix` at any offset in [from, to): 1 where the mix holds
// a scaled copy of the pattern alone, lower as other sound overlays it.
double BestMatch(const std::vector<float>& mix, const std::vector<float>& pattern, std::size_t from,
                 std::size_t to) {
    const double patternNorm =
        std::sqrt(std::inner_product(pattern.begin(), pattern.end(), pattern.begin(), 0.0));
    double best = 0.0;
    for (std::size_t offset = from; offset + pattern.size() <= std::min(to, mix.size()); offset += 2) {
        double dot = 0.0;
        double norm = 0.0;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            dot += double(mix[offset + i]) * pattern[i];
            norm += double(mix[offset + i]) * mix[offset + i];
        }
        if (norm > 0.0) {
            best = std::max(best, dot / (std::sqrt(norm) * patternNorm));
        }
    }
    return best;
}

TEST_F(DesktopFlowTest, RealClicksWalkTheMenusWhileTheMusicAndTheClicksAreHeard) {
    BootToMainMenu();
    const platform::PngImage menu = Screenshot("menu");
    EXPECT_GT(DistinctColours(menu), 64u) << "the menu is drawn";
    ExpectDrawn(menu, kConsentAccept);
    const std::uintmax_t beforeClick = AudioWritten();
    ClickAndWaitFor(kConsentAccept, kMainMenu);
    ASSERT_TRUE(
        WaitFor([&] { return !IsShowing("Canvas/Dialogs/Consent/Dialog"); }, std::chrono::seconds(10)));
    const std::uintmax_t afterClick = AudioWritten();

    ClickAndWaitFor(std::string(kMainMenu) + "/Play", kLevelSelection);
    ExpectDrawn(Screenshot("levels"), "Canvas/Footer/Specific/LevelSelection/ToStore");
    ClickAndWaitFor("Canvas/Footer/Specific/LevelSelection/ToStore", kStore);
    EXPECT_FALSE(IsShowing(kLevelSelection));
    const platform::PngImage store = Screenshot("store");
    EXPECT_GT(DistinctColours(store), 64u) << "the store is drawn";
    ExpectDrawn(store, "Canvas/Header/Specific/Store/Back");
    EXPECT_EQ(game_->Quit(), 0) << game_->LogTail();

    const std::vector<float> mix = ReadMix(AudioFile());
    const std::size_t clickFrom = beforeClick / (2 * sizeof(float));
    const std::size_t clickTo = afterClick / (2 * sizeof(float)) + kMixRate / 2;
    ASSERT_GT(mix.size(), clickFrom);
    EXPECT_GT(Rms(mix, 0, clickFrom), 0.01) << "the loading and menu music is heard before any click";
    const std::vector<float> click = ClipAtMixRate(std::string(SNIPER_CONTENT_DIR) + "/sounds/click.wav");
    EXPECT_GT(BestMatch(mix, click, clickFrom > kMixRate / 2 ? clickFrom - kMixRate / 2 : 0, clickTo), 0.5)
        << "the click is heard when the consent is accepted";
}

// Scripts take a picture of the window with --screenshot after --after seconds; the run ends by itself.
TEST(DesktopScreenshotTest, TheScreenshotOptionSavesTheWindowAndQuits) {
    if (!RealPointer().Problem().empty()) {
        GTEST_SKIP() << RealPointer().Problem();
    }
    const std::filesystem::path folder = FreshFolder("sniper-shot");
    const std::filesystem::path picture = folder / "splash.png";
    std::vector<std::string> arguments = {SNIPER_BINARY,    "--data-dir", folder.string(),
                                          "--size",         "640x360",    "--screenshot",
                                          picture.string(), "--after",    "1"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, SNIPER_BINARY, nullptr, nullptr, argv.data(), environ), 0);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::string error;
    const std::optional<platform::PngImage> image = platform::PngFile::Read(picture, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 360);
    EXPECT_GT(DistinctColours(*image), 16u) << "a second in, the splash is showing";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace e2e
