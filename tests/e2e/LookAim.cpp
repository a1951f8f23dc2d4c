#include "tests/e2e/LookAim.h"

#include <algorithm>
#include <cmath>

namespace e2e {
namespace {

constexpr double kFirstGain = -2.7;     // the unzoomed look: the target moves against the finger
constexpr double kLongestDrag = 300.0;  // pixels, so that one wrong guess of the rate cannot spin the view
constexpr double kLeastMeasuredDrag = 2.0;
constexpr double kLeastGain = 0.05;
const PicturePoint kDragOffset{-200.0, 100.0};  // a spot clear of the HUD's controls, beside the crosshair

}  // namespace

bool LookAim::At(AutomationClient& game, const std::string& path) const {
    PicturePoint gain{kFirstGain, kFirstGain};  // picture pixels the target moves per pixel dragged
    PicturePoint lastError{};
    PicturePoint lastDrag{};
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const nlohmann::json seen = game.Ok({{"cmd", "project"}, {"path", path}});
        const PicturePoint centre{seen["width"].get<double>() / 2.0, seen["height"].get<double>() / 2.0};
        PicturePoint error{};
        PicturePoint step{};
        for (int axis = 0; axis < 2; ++axis) {
            error[axis] = seen["point"][axis].get<double>() + lead[axis] - centre[axis];
            if (std::abs(lastDrag[axis]) > kLeastMeasuredDrag) {
                const double learnt = (error[axis] - lastError[axis]) / lastDrag[axis];
                gain[axis] = std::abs(learnt) > kLeastGain ? learnt : gain[axis];
            }
            step[axis] = std::clamp(-error[axis] / gain[axis], -kLongestDrag, kLongestDrag);
            lastError[axis] = error[axis];
            lastDrag[axis] = step[axis];
        }
        if (seen.value("onScreen", false) && std::hypot(error[0], error[1]) < tolerance) {
            return true;
        }
        const PicturePoint from{centre[0] + kDragOffset[0], centre[1] + kDragOffset[1]};
        drag(from, {from[0] + step[0], from[1] + step[1]});
        settle();
    }
    return false;
}

}  // namespace e2e
