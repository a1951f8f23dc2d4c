#include "app/LookAim.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr double kFirstRate = -2.7;     // unzoomed, the target moves against the finger
constexpr double kLongestDrag = 300.0;  // pixels, so that one wrong guess of the rate cannot spin the view
constexpr double kLeastMeasuredDrag = 2.0;
constexpr double kLeastRate = 0.05;
// The lens slows the look by a few times at most, and never turns it round: a rate learnt outside these
// bounds (as parts of the unzoomed one) comes of the target's own motion or of the look held at its limit.
constexpr double kLeastPlausibleRate = 0.1;
constexpr double kMostPlausibleRate = 2.0;
const PicturePoint kDragOffset{-200.0, 100.0};  // a spot clear of the HUD's controls, beside the crosshair

}  // namespace

PicturePoint LookAim::OffCentre(const std::string& path) const {
    const nlohmann::json seen = ask({{"cmd", "project"}, {"path", path}});
    return {seen["point"][0].get<double>() - seen["width"].get<double>() / 2.0,
            seen["point"][1].get<double>() - seen["height"].get<double>() / 2.0};
}

bool LookAim::At(const std::string& path) const {
    PicturePoint rate{kFirstRate, kFirstRate};  // picture pixels the target moves per pixel dragged
    PicturePoint lastError{};
    PicturePoint lastDrag{};
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const nlohmann::json seen = ask({{"cmd", "project"}, {"path", path}});
        const PicturePoint centre{seen["width"].get<double>() / 2.0, seen["height"].get<double>() / 2.0};
        PicturePoint error{};
        PicturePoint step{};
        for (int axis = 0; axis < 2; ++axis) {
            error[axis] = seen["point"][axis].get<double>() + lead[axis] - centre[axis];
            const double ownMotion = pace[axis] * secondsPerDrag;
            if (std::abs(lastDrag[axis]) > kLeastMeasuredDrag) {
                const double learnt = (error[axis] - lastError[axis] - ownMotion) / lastDrag[axis];
                const double share = learnt / kFirstRate;
                const bool plausible = share > kLeastPlausibleRate && share < kMostPlausibleRate;
                const bool kept = plausibleRatesOnly ? plausible : std::abs(learnt) > kLeastRate;
                rate[axis] = kept ? learnt : rate[axis];
            }
            step[axis] = std::clamp(-(error[axis] + ownMotion) / rate[axis], -kLongestDrag, kLongestDrag);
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

}  // namespace app
