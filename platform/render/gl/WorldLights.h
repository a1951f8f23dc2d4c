// The lights one camera's lit surfaces take: every sun for every surface, and for each object only the lamps
// and spots whose reach touches it.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Light;
struct Bounds;

// Shader-ready: the arrays map one to one onto the lit program's uniforms. Keeps its memory between frames.
class WorldLights {
public:
    static constexpr int kMaxSuns = 4;
    static constexpr int kMaxLamps = 32;       // the lamps one camera's table holds: one bit each in a mask
    static constexpr int kMaxObjectLamps = 8;  // the lamps one object takes
    static_assert(kMaxLamps <= 32, "a lamp mask is 32 bits");

    // Tables `lights` for a camera at `cameraPosition`: directional lights in the given order (kMaxSuns),
    // then point and spot lights nearest the camera first (kMaxLamps). Lights of intensity 0 or less, and
    // lamps of range 0 or less, add nothing and take no place.
    void Gather(const std::vector<Light*>& lights, const Vec3& cameraPosition);
    // The tabled lamps whose range reaches a box of the world, the nearest to its centre at most `most` (up
    // to kMaxObjectLamps), as a mask of their places in the table (bit i: place i). A spot counts by its
    // range alone: its cone is for the shader.
    std::uint32_t Reach(const Bounds& box, int most) const;

    // The tabled places that hold spots, as a mask like Reach's.
    std::uint32_t Spots() const { return spots_; }
    int SunCount() const { return sun_count_; }
    int LampCount() const { return lamp_count_; }
    // xyz: the way each sun's light travels.
    const std::array<Vec4, kMaxSuns>& SunDirections() const { return sun_directions_; }
    // rgb: colour × intensity; black past SunCount(), so that a shader may add every place.
    const std::array<Vec4, kMaxSuns>& SunColors() const { return sun_colors_; }
    // xyz: position (a lamp reaches a sphere of Colors()' range around it).
    const std::array<Vec4, kMaxLamps>& Positions() const { return positions_; }
    // xyz: the way a spot's light travels; w: the cosine of a spot's half angle, -2 for lamps without a cone.
    const std::array<Vec4, kMaxLamps>& Directions() const { return directions_; }
    // rgb: colour × intensity; a: range.
    const std::array<Vec4, kMaxLamps>& Colors() const { return colors_; }

private:
    void AddSun(const Light& light);
    void AddLamp(const Light& light);

    int sun_count_ = 0;
    int lamp_count_ = 0;
    std::uint32_t spots_ = 0;
    std::array<Vec4, kMaxSuns> sun_directions_{};
    std::array<Vec4, kMaxSuns> sun_colors_{};
    std::array<Vec4, kMaxLamps> positions_{};
    std::array<Vec4, kMaxLamps> directions_{};
    std::array<Vec4, kMaxLamps> colors_{};
    std::vector<std::pair<float, const Light*>> lamps_;  // squared distance to the camera
};

}  // namespace platform
