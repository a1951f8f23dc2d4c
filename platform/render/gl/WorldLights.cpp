/*
 * Sorts one camera's lights into fixed tables of suns and lamps, then answers for each object
 * which lamps reach its box. Gather has to run first: it gives each lamp its place by distance to
 * the camera, and the bits of Reach and Spots mean those places only until the next Gather.
 */
#include "platform/render/gl/WorldLights.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Bounds.h"
#include "platform/render/Light.h"

namespace platform {
namespace {

// The shader's cone fade then ends at -2 + 0.2 × 3 = -1.4, below the least possible cosine of -1.
constexpr float kNoCone = -2.0f;

}  // namespace

void WorldLights::Gather(const std::vector<Light*>& lights, const Vec3& cameraPosition) {
    sun_count_ = 0;
    sun_colors_.fill(Vec4(0.0f));
    // The lamp arrays keep old values past the count, as no mask names those places.
    lamp_count_ = 0;
    spots_ = 0;
    lamps_.clear();
    for (const Light* light : lights) {
        if (light->intensity <= 0.0f) {
            continue;
        }
        if (light->type == LightType::Directional) {
            if (sun_count_ < kMaxSuns) {
                AddSun(*light);
            }
        } else if (light->range > 0.0f) {
            const Vec3 offset = light->GetTransform().GetPosition() - cameraPosition;
            lamps_.emplace_back(glm::dot(offset, offset), light);
        }
    }
    // Only the nearest kMaxLamps need sorting: of 40 lamps, the 8 farthest are dropped.
    const auto room = static_cast<std::ptrdiff_t>(std::min<std::size_t>(lamps_.size(), kMaxLamps));
    std::partial_sort(lamps_.begin(), lamps_.begin() + room, lamps_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::ptrdiff_t i = 0; i < room; ++i) {
        AddLamp(*lamps_[static_cast<std::size_t>(i)].second);
    }
}

std::uint32_t WorldLights::Reach(const Bounds& box, int most) const {
    const int room = std::clamp(most, 0, kMaxObjectLamps);
    std::array<std::pair<float, int>, kMaxLamps> found{};
    int count = 0;
    for (int lamp = 0; lamp < lamp_count_; ++lamp) {
        const auto slot = static_cast<std::size_t>(lamp);
        const Vec3 position(positions_[slot]);
        // How far the lamp lies outside the box on each axis, 0 within it. With extents of 2, a
        // lamp 5 along x from the centre is 3 outside: a range of 4 reaches, one of exactly 3 does
        // not.
        const Vec3 outside = glm::max(glm::abs(position - box.center) - box.extents, Vec3(0.0f));
        if (glm::dot(outside, outside) < colors_[slot].w * colors_[slot].w) {
            found[static_cast<std::size_t>(count++)] = {glm::distance(position, box.center), lamp};
        }
    }
    const int kept = std::min(count, room);
    // Equal distances fall back to the lower place, the pair's second value.
    std::partial_sort(found.begin(), found.begin() + kept, found.begin() + count);
    std::uint32_t mask = 0;
    for (int i = 0; i < kept; ++i) {
        mask |= 1u << static_cast<unsigned>(found[static_cast<std::size_t>(i)].second);
    }
    return mask;
}

void WorldLights::AddSun(const Light& light) {
    const auto slot = static_cast<std::size_t>(sun_count_++);
    sun_directions_[slot] = Vec4(light.GetTransform().Forward(), 0.0f);
    sun_colors_[slot] = Vec4(Vec3(light.color) * light.intensity, 0.0f);
}

void WorldLights::AddLamp(const Light& light) {
    const Transform& transform = light.GetTransform();
    if (light.type == LightType::Spot) {
        // Set before the count goes up, so that the bit matches the slot below.
        spots_ |= 1u << static_cast<unsigned>(lamp_count_);
    }
    const auto slot = static_cast<std::size_t>(lamp_count_++);
    const float cone =
        light.type == LightType::Spot ? std::cos(light.spotAngle * 0.5f * math::kDegToRad) : kNoCone;
    positions_[slot] = Vec4(transform.GetPosition(), 1.0f);
    directions_[slot] = Vec4(transform.Forward(), cone);
    colors_[slot] = Vec4(Vec3(light.color) * light.intensity, light.range);
}

}  // namespace platform
