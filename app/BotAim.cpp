/*
 * Turns the view until a target sits at the picture's centre, by feedback over the automation
 * link: "project" measures the error, "drag" on the look area corrects it, and each round refines
 * the estimate of how far the target moves per pixel dragged.
 */
#include "app/BotAim.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using nlohmann::json;

constexpr const char* kLookArea = "Canvas/Hud/LookArea";
constexpr double kFirstRate = -2.7;     // unzoomed, the view moves against the finger
constexpr double kLongestDrag = 300.0;  // pixels: one wrong guess of the rate cannot spin the view
constexpr double kLeastMeasuredDrag = 2.0;
constexpr double kLeastRate = 0.05;
constexpr double kSettleSeconds = 0.3;  // the look eases toward its new angle
constexpr int kDragFrames = 6;
constexpr int kAttempts = 40;
const ScreenOffset kDragStart{-200.0, 100.0};  // from the centre: clear of the HUD's controls

}  // namespace

// Positive x is right of the centre and positive y above it.
ScreenOffset BotAim::OffCentre(const std::string& path) {
    const json seen = link_.send({{"cmd", "project"}, {"path", path}});
    return {seen["point"][0].get<double>() - seen["width"].get<double>() / 2.0,
            seen["point"][1].get<double>() - seen["height"].get<double>() / 2.0};
}

bool BotAim::At(const std::string& path, double tolerance, ScreenOffset lead) {
    ScreenOffset rate{kFirstRate, kFirstRate};  // picture pixels the target moves per pixel dragged
    ScreenOffset lastError{};
    ScreenOffset lastDrag{};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const json seen = link_.send({{"cmd", "project"}, {"path", path}});
        const ScreenOffset centre{seen["width"].get<double>() / 2.0, seen["height"].get<double>() / 2.0};
        ScreenOffset error{};
        ScreenOffset drag{};
        for (std::size_t axis = 0; axis < 2; ++axis) {
            error[axis] = seen["point"][axis].get<double>() + lead[axis] - centre[axis];
            // The rate is learnt from the last drag, unless that was too short to measure or the
            // result is too near zero to divide by. An error of 270 at rate -2.7 gives a drag of
            // 100; if 20 remains, the rate becomes (20 - 270) / 100 = -2.5 and the next drag 8.
            if (std::abs(lastDrag[axis]) > kLeastMeasuredDrag) {
                const double learnt = (error[axis] - lastError[axis]) / lastDrag[axis];
                rate[axis] = std::abs(learnt) > kLeastRate ? learnt : rate[axis];
            }
            drag[axis] = std::clamp(-error[axis] / rate[axis], -kLongestDrag, kLongestDrag);
            lastError[axis] = error[axis];
            lastDrag[axis] = drag[axis];
        }
        // The lead is part of the error, so success puts the target off the centre by minus the
        // lead.
        if (seen.value("onScreen", false) && std::hypot(error[0], error[1]) < tolerance) {
            return true;
        }
        const ScreenOffset from{centre[0] + kDragStart[0], centre[1] + kDragStart[1]};
        link_.send({{"cmd", "drag"},
                    {"path", kLookArea},
                    {"from", from},
                    {"to", {from[0] + drag[0], from[1] + drag[1]}},
                    {"frames", kDragFrames}});
        link_.wait(kSettleSeconds);
    }
    return false;
}

}  // namespace app
