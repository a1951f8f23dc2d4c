// The shooting range in a real window on the test display: real drags aim the look at the 30 m target and a
// real click on the fire button kills it; zoomed, the picture is the scope's dark ring round a bright lens.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/e2e/AutomationClient.h"
#include "tests/e2e/RealPointer.h"

namespace e2e {
namespace {

using nlohmann::json;

constexpr const char* kNearTorso = "Targets/Near/Humanoid/Model/Torso";
constexpr const char* kNearTarget = "Targets/Near/Humanoid";
constexpr double kLookFromX = 420;  // a point of the look area clear of the HUD, in screen pixels
constexpr double kLookFromY = 420;

class RangeWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!pointer_.Problem().empty()) {
            GTEST_SKIP() << pointer_.Problem();
        }
        game_ = std::make_unique<AutomationClient>(folder_, std::vector<std::string>{"range"},
                                                   AutomationClient::Mode::Windowed);
        ASSERT_TRUE(WaitFor([&] {
            return game_->Send({{"cmd", "scene"}}).value("scene", "") == "ShootingRange";
        })) << game_->LogTail();
    }
    ~RangeWindowTest() override {
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

    // How far `path` shows from the picture's centre, in pixels, and the drag that turns the view onto it at
    // the unzoomed look rate (5 pixels a degree).
    json Projected(const std::string& path) { return game_->Ok({{"cmd", "project"}, {"path", path}}); }
    bool AimAt(const std::string& path) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            const json p = Projected(path);
            const double offX = p["point"][0].get<double>() - p["width"].get<double>() / 2;
            const double offY = p["point"][1].get<double>() - p["height"].get<double>() / 2;
            if (std::hypot(offX, offY) < 1.5) {
                return true;
            }
            const double fov = game_->Ok({{"cmd", "camera"}})["fieldOfView"].get<double>();
            const double focal = p["height"].get<double>() / 2 / std::tan(fov / 2 * std::numbers::pi / 180);
            const auto degrees = [&](double off) { return std::atan(off / focal) * 180 / std::numbers::pi; };
            const auto [x0, y0] = game_->DesktopPoint(kLookFromX, kLookFromY);
            const auto [x1, y1] =
                game_->DesktopPoint(kLookFromX + 5 * degrees(offX), kLookFromY + 5 * degrees(offY));
            pointer_.Drag(x0, y0, x1, y1);
            std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the view settles
        }
        return false;
    }
    double HitPoints(const std::string& path) {
        return game_
            ->Ok({{"cmd", "get"},
                  {"path", path},
                  {"component", "TarnCharacterDamage"},
                  {"field", "hitPoints"}})
            .value("value", -1.0);
    }
    // A picture of the window as it stands, kept in the test's folder.
    platform::PngImage Screenshot(const std::string& name) {
        return game_->Screenshot(folder_ / (name + ".png"));
    }
    // The brightness (0..255, the mean of the channels) at screen pixel (x, y) from the bottom-left.
    static double Brightness(const platform::PngImage& picture, int x, int y) {
        const int row = picture.height - 1 - y;
        const std::uint8_t* pixel = &picture.rgba[static_cast<std::size_t>((row * picture.width + x) * 4)];
        return (pixel[0] + pixel[1] + pixel[2]) / 3.0;
    }

    std::filesystem::path folder_ = FreshFolder("sniper-range");
    RealPointer pointer_;
    std::unique_ptr<AutomationClient> game_;
};

TEST_F(RangeWindowTest, RealDragsAimAndARealClickOnTheFireButtonKillTheNearTarget) {
    ASSERT_TRUE(AimAt(kNearTorso)) << "the drags did not bring the target to the centre\n"
                                   << game_->LogTail();
    const json point = game_->Ok({{"cmd", "point"}, {"path", "HUD/FireButton"}})["point"];
    const auto [x, y] = game_->DesktopPoint(point[0].get<double>(), point[1].get<double>());
    pointer_.Click(x, y);
    EXPECT_TRUE(WaitFor([&] { return HitPoints(kNearTarget) == 0.0; }, std::chrono::seconds(10)))
        << "the target stands with " << HitPoints(kNearTarget) << " hit points\n"
        << game_->LogTail();
}

TEST_F(RangeWindowTest, ZoomedPictureIsTheScopesDarkRingRoundABrightLens) {
    game_->Ok({{"cmd", "key"}, {"name", "Zoom"}, {"state", "down"}});
    game_->Ok({{"cmd", "key"}, {"name", "Zoom"}, {"state", "up"}});
    ASSERT_TRUE(WaitFor(
        [&] {
            return game_->Ok({{"cmd", "get"}, {"path", "Scope"}}).value("active", false);
        },
        std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the field of view eases in
    const platform::PngImage picture = Screenshot("zoomed");
    ASSERT_GT(picture.width, 0);
    const int cx = picture.width / 2;
    const int cy = picture.height / 2;
    const int lens = picture.height / 2;  // the lens fills the picture's height
    // Off the reticle's lines, inside the lens: the world. At the diagonals just inside the picture's
    // half-height: the black beyond the lens. At the sides: the bars.
    for (const auto& [dx, dy] :
         {std::pair{60, 45}, std::pair{-60, 45}, std::pair{60, -45}, std::pair{-60, -45}}) {
        EXPECT_GT(Brightness(picture, cx + dx, cy + dy), 60.0) << "the lens at (" << dx << ", " << dy << ")";
    }
    const int diagonal = static_cast<int>(lens * 0.99 / std::numbers::sqrt2);
    for (const auto& [sx, sy] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}}) {
        EXPECT_LT(Brightness(picture, cx + sx * diagonal, cy + sy * diagonal), 25.0)
            << "the ring at (" << sx << ", " << sy << ")";
    }
    EXPECT_LT(Brightness(picture, 20, cy), 25.0) << "the left bar";
    EXPECT_LT(Brightness(picture, picture.width - 21, cy), 25.0) << "the right bar";
}

}  // namespace
}  // namespace e2e
