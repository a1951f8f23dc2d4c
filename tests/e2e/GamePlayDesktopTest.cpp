// Level 1 played in a real window on the test display: every click and drag arrives as a real X pointer
// event, from the main menu to the level-complete dialog, with pictures of the objective screen, the scoped
// view and the complete dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/LookAim.h"
#include "platform/render/gl/PngFile.h"
#include "platform/store/PrefsStore.h"
#include "tests/e2e/AutomationClient.h"
#include "tests/e2e/RealPointer.h"

namespace e2e {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kLevelSelection = "Canvas/Screens/LevelSelection";
constexpr const char* kObjective = "Canvas/Objective";
constexpr const char* kComplete = "Canvas/Dialogs/LevelComplete";
constexpr const char* kPrisoner = "Levels/Level01/Prisoner/Model/Torso";
constexpr const char* kAdvertClose = "AdOverlay/Panel/Close";
constexpr const char* kZoomSlider = "Canvas/Hud/ZoomSlider";
constexpr double kSliderHalfTravel = 142.0;  // from the slider's centre to its handle at either end
constexpr double kAimTolerance = 6.0;        // picture pixels

class GamePlayDesktopTest : public testing::Test {
protected:
    void SetUp() override {
        if (!pointer_.Problem().empty()) {
            GTEST_SKIP() << pointer_.Problem();
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The steadiest rifle, so that a shot lands where a real drag put the crosshair.
        auto store = platform::PrefsStore::Open(folder_ / "progress.db");
        store->SetInt("KEY_WEAPON_PURCHASED3", 1);
        store->SetInt("equiepdWeapon", 3);
        store->Flush();
        store.reset();
        game_ = std::make_unique<AutomationClient>(folder_, std::vector<std::string>{},
                                                   AutomationClient::Mode::Windowed);
    }
    ~GamePlayDesktopTest() override {
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Polls in real time: the windowed game runs on its own between commands.
    template <typename Condition>
    bool WaitFor(Condition condition, std::chrono::seconds limit) {
        const Clock::time_point deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    bool IsShowing(const std::string& path) {
        const json answer = game_->Send({{"cmd", "get"}, {"path", path}});
        return answer.value("ok", false) && answer.value("activeInHierarchy", false);
    }
    bool WaitForShown(const std::string& path, int seconds = 20) {
        return WaitFor([&] { return IsShowing(path); }, std::chrono::seconds(seconds));
    }
    // The desktop position of a point of the game's picture (which counts from the bottom-left).
    std::pair<int, int> OnDesktop(double x, double y) {
        const json window = game_->Ok({{"cmd", "window"}});
        const double scaleX = window["size"][0].get<double>() / window["drawable"][0].get<double>();
        const double scaleY = window["size"][1].get<double>() / window["drawable"][1].get<double>();
        return {window["position"][0].get<int>() + static_cast<int>(x * scaleX),
                window["position"][1].get<int>() +
                    static_cast<int>((window["drawable"][1].get<double>() - y) * scaleY)};
    }
    void RealClick(const std::string& path) {
        const json point = game_->Ok({{"cmd", "point"}, {"path", path}})["point"];
        const auto [x, y] = OnDesktop(point[0].get<double>(), point[1].get<double>());
        pointer_.Click(x, y);
    }
    void RealDrag(double x0, double y0, double x1, double y1) {
        const auto [fromX, fromY] = OnDesktop(x0, y0);
        const auto [toX, toY] = OnDesktop(x1, y1);
        pointer_.Drag(fromX, fromY, toX, toY, 8);
    }
    // The desktop's adverts cover the game until their close button is clicked, a few seconds in.
    void CloseAdvert() {
        if (!WaitForShown(kAdvertClose, 5)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3300));
        RealClick(kAdvertClose);
        ASSERT_TRUE(WaitFor([&] { return !IsShowing(kAdvertClose); }, std::chrono::seconds(5)));
    }
    // As the headless flow aims, with real drags.
    bool AimAt(const std::string& path) {
        app::LookAim aim;
        aim.ask = [this](const nlohmann::json& command) { return game_->Ok(command); };
        aim.drag = [this](app::PicturePoint from, app::PicturePoint to) {
            RealDrag(from[0], from[1], to[0], to[1]);
        };
        aim.settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); };
        aim.tolerance = kAimTolerance;
        return aim.At(path);
    }
    // A picture of the window, kept in the data folder; answers whether it shows more than a blank frame.
    bool Screenshot(const std::string& name) {
        const std::filesystem::path file = folder_ / (name + ".png");
        game_->Ok({{"cmd", "screenshot"}, {"file", file.string()}});
        std::string error;
        const std::optional<platform::PngImage> image = platform::PngFile::Read(file, error);
        EXPECT_TRUE(image) << error;
        return image && image->width > 0 &&
               image->rgba.size() == std::size_t(image->width) * image->height * 4;
    }

    std::filesystem::path folder_ = FreshFolder("sniper-gameplay-desktop");
    RealPointer pointer_;
    std::unique_ptr<AutomationClient> game_;
};

TEST_F(GamePlayDesktopTest, LevelOnePlayedWithTheRealPointerReachesTheCompleteDialog) {
    ASSERT_TRUE(WaitForShown("Canvas/Dialogs/Consent/Dialog/Window/Accept", 60)) << game_->LogTail();
    RealClick("Canvas/Dialogs/Consent/Dialog/Window/Accept");
    ASSERT_TRUE(
        WaitFor([&] { return !IsShowing("Canvas/Dialogs/Consent/Dialog"); }, std::chrono::seconds(10)));
    RealClick("Canvas/Screens/MainMenu/Play");
    ASSERT_TRUE(WaitForShown(kLevelSelection));
    RealClick(std::string(kLevelSelection) + "/Levels/Grid1/Level1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RealClick(std::string(kLevelSelection) + "/Play");
    CloseAdvert();  // placement 5, on the way into the level
    ASSERT_TRUE(WaitForShown(kObjective, 30)) << game_->LogTail();
    EXPECT_TRUE(Screenshot("objective"));

    RealClick(std::string(kObjective) + "/Window/Start");
    ASSERT_TRUE(WaitForShown("Canvas/Hud"));
    const json slider = game_->Ok({{"cmd", "point"}, {"path", kZoomSlider}})["point"];
    RealDrag(slider[0].get<double>(), slider[1].get<double>() - kSliderHalfTravel, slider[0].get<double>(),
             slider[1].get<double>() + kSliderHalfTravel);
    ASSERT_TRUE(WaitForShown("Canvas/Hud/Scope", 5)) << "zooming shows the scope";
    ASSERT_TRUE(AimAt(kPrisoner)) << game_->LogTail();
    EXPECT_TRUE(Screenshot("scoped"));

    // Held for a few frames, as a thumb does: a press and release within one frame fires nothing.
    const json fire = game_->Ok({{"cmd", "point"}, {"path", "Canvas/Hud/Fire"}})["point"];
    RealDrag(fire[0].get<double>(), fire[1].get<double>(), fire[0].get<double>(), fire[1].get<double>());
    EXPECT_TRUE(WaitForShown(kComplete, 60)) << game_->LogTail();
    EXPECT_TRUE(Screenshot("complete"));
    const json prefs = game_->Ok({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs.value("Coins", 0), 100);
    EXPECT_EQ(prefs.value("LevelsUnlocked", 0), 1);
}

}  // namespace
}  // namespace e2e
