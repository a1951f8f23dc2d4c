#include "platform/render/gl/WorldLights.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Light.h"

namespace platform {
namespace {

constexpr float kNoCone = -2.0f;

}  // namespace

void WorldLights::Gather(const std::vector<Light*>& lights, const Vec3& cameraPosition) {
    count_ = 0;
    lamps_.clear();
    for (const Light* light : lights) {
        if (light->intensity <= 0.0f) {
            continue;
        }
        if (light->type == LightType::Directional) {
            if (count_ < kMaxLights) {
                Add(*light);
            }
        } else if (light->range > 0.0f) {
            const Vec3 offset = light->GetTransform().GetPosition() - cameraPosition;
            lamps_.emplace_back(glm::dot(offset, offset), light);
        }
    }
    const auto room = static_cast<std::ptrdiff_t>(std::min<std::size_t>(lamps_.size(), kMaxLights - count_));
    std::partial_sort(lamps_.begin(), lamps_.begin() + room, lamps_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::ptrdiff_t i = 0; i < room; ++i) {
        Add(*lamps_[static_cast<std::size_t>(i)].second);
    }
}

void WorldLights::Add(const Light& light) {
    const Transform& transform = light.GetTransform();
    const auto slot = static_cast<std::size_t>(count_++);
    const bool directional = light.type == LightType::Directional;
    const float cone =
        light.type == LightType::Spot ? std::cos(light.spotAngle * 0.5f * math::kDegToRad) : kNoCone;
    positions_[slot] = Vec4(transform.GetPosition(), directional ? 0.0f : 1.0f);
    directions_[slot] = Vec4(transform.Forward(), cone);
    colors_[slot] = Vec4(Vec3(light.color) * light.intensity, light.range);
}

}  // namespace platform
