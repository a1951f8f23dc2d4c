#include "platform/render/gl/CanvasFill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr float kTwoPi = 2.0f * math::kPi;

int Wrapped(int origin, int count) {
    return ((origin % count) + count) % count;
}

// Where a ray from `from` (inside or on the unit square) in direction `angle` leaves the square.
Vec2 Exit(Vec2 from, float angle) {
    Vec2 direction{std::cos(angle), std::sin(angle)};
    // Snap the tiny remainders of cos(90°) and friends: a ray along an edge must run along it, not leave.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(direction[axis]) < 1e-5f) {
            direction[axis] = 0.0f;
        }
    }
    float distance = 2.0f;  // longer than any path across the square
    for (int axis = 0; axis < 2; ++axis) {
        if (direction[axis] > 0.0f) {
            distance = std::min(distance, (1.0f - from[axis]) / direction[axis]);
        } else if (direction[axis] < 0.0f) {
            distance = std::min(distance, -from[axis] / direction[axis]);
        }
    }
    return glm::clamp(from + direction * distance, Vec2(0.0f), Vec2(1.0f));
}

// The part of the square seen from `centre` between `start` and `start + sweep` (radians; negative turns
// clockwise): the centre, the exit points at both ends and the corners strictly between them.
std::vector<Vec2> Sector(Vec2 centre, float start, float sweep) {
    const float span = std::abs(sweep);
    const float turn = sweep < 0.0f ? -1.0f : 1.0f;
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        const Vec2 offset = corner - centre;
        if (glm::length(offset) < 1e-6f) {
            continue;
        }
        float along = turn * (std::atan2(offset.y, offset.x) - start);
        along = std::fmod(std::fmod(along, kTwoPi) + kTwoPi, kTwoPi);
        if (along > 1e-5f && along < span - 1e-5f) {
            corners.emplace_back(along, corner);
        }
    }
    std::ranges::sort(corners, {}, [](const auto& entry) { return entry.first; });
    std::vector<Vec2> fan{centre, Exit(centre, start)};
    for (const auto& entry : corners) {
        fan.push_back(entry.second);
    }
    fan.push_back(Exit(centre, start + sweep));
    return fan;
}

}  // namespace

std::vector<Vec2> CanvasFill::Fan(Image::FillMethod method, int origin, bool clockwise, float amount) {
    amount = math::Clamp01(amount);
    if (amount <= 0.0f) {
        return {};
    }
    using Method = Image::FillMethod;
    if (method == Method::Horizontal || method == Method::Vertical) {
        const bool fromFar = Wrapped(origin, 2) == 1;
        Vec2 min{0.0f};
        Vec2 max{1.0f};
        const int axis = method == Method::Horizontal ? 0 : 1;
        if (fromFar) {
            min[axis] = 1.0f - amount;
        } else {
            max[axis] = amount;
        }
        return {min, {max.x, min.y}, max, {min.x, max.y}};
    }
    const float quarter = 0.5f * math::kPi;
    const float turn = clockwise ? -1.0f : 1.0f;
    Vec2 centre{0.5f};
    float start = 0.0f;
    float range = kTwoPi;
    if (method == Method::Radial90) {
        // Corners counted clockwise from the bottom-left; the inward diagonal of each.
        constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const int corner = Wrapped(origin, 4);
        centre = kCorners[corner];
        const float inward = quarter * 0.5f - quarter * static_cast<float>(corner);
        range = quarter;
        start = inward - turn * quarter * 0.5f;
    } else if (method == Method::Radial180) {
        // Edges counted clockwise from the bottom; the inward normal of each.
        constexpr Vec2 kEdges[] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        const int edge = Wrapped(origin, 4);
        centre = kEdges[edge];
        const float inward = quarter - quarter * static_cast<float>(edge);
        range = 2.0f * quarter;
        start = inward - turn * quarter;
    } else {
        // Bottom, right, top, left: counted counter-clockwise from straight down.
        start = -quarter + quarter * static_cast<float>(Wrapped(origin, 4));
    }
    return Sector(centre, start, turn * range * amount);
}

}  // namespace platform
