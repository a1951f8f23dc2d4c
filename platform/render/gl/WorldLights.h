// The lights one camera's lit surfaces take: every sun first, then the nearest lamps and spots, up to a cap.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Light;

// Shader-ready: the arrays map one to one onto the lit program's uniforms. Keeps its memory between frames.
class WorldLights {
public:
    static constexpr int kMaxLights = 8;

    // Picks from `lights` for a camera at `cameraPosition`: directional lights in the given order, then
    // point and spot lights nearest first, kMaxLights in all. Lights of intensity 0 or less, and lamps of
    // range 0 or less, add nothing and take no place.
    void Gather(const std::vector<Light*>& lights, const Vec3& cameraPosition);

    int Count() const { return count_; }
    // xyz: position; w: 0 for a directional light, 1 for a point or spot light.
    const std::array<Vec4, kMaxLights>& Positions() const { return positions_; }
    // xyz: the way the light travels (directional, spot); w: the cosine of a spot's half angle, -2 for
    // lights without a cone.
    const std::array<Vec4, kMaxLights>& Directions() const { return directions_; }
    // rgb: colour × intensity; a: range.
    const std::array<Vec4, kMaxLights>& Colors() const { return colors_; }

private:
    void Add(const Light& light);

    int count_ = 0;
    std::array<Vec4, kMaxLights> positions_{};
    std::array<Vec4, kMaxLights> directions_{};
    std::array<Vec4, kMaxLights> colors_{};
    std::vector<std::pair<float, const Light*>> lamps_;  // squared distance to the camera
};

}  // namespace platform
