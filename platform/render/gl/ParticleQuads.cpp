/*
 * Turns live particles into quads in two passes: first the drawn ones are gathered in `order_`
 * with their depth along the view, then each becomes six vertices at the end of `out`. `order_` is
 * cleared on entry, so only its capacity carries over between calls. The vertices already in `out`
 * stay.
 */
#include "platform/render/gl/ParticleQuads.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/WorldSurface.h"

namespace platform {

bool ParticleQuads::IsDrawn(int index, float share) {
    if (share >= 1.0f) {
        return true;
    }
    // Particle i is drawn when the running count index × share passes a whole number.
    return std::floor(static_cast<float>(index) * share) != std::floor(static_cast<float>(index - 1) * share);
}

void ParticleQuads::Append(const ParticleSystem& system, const WorldSurface& surface, float share,
                           const BatchCamera& camera, std::vector<BatchVertex>& out) {
    const std::vector<ParticleSystem::Particle>& particles = system.GetParticles();
    order_.clear();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        if (IsDrawn(static_cast<int>(i), share)) {
            order_.emplace_back(glm::dot(particles[i].position - camera.position, camera.forward),
                                static_cast<std::uint32_t>(i));
        }
    }
    // Additive light sums to the same result in any order, so the sort is skipped. Otherwise the
    // greatest depth goes first.
    if (surface.blend != SurfaceBlend::Additive) {
        std::ranges::sort(order_, std::greater<>());
    }
    const Vec4 colour = system.startColor * surface.color;
    const float half = system.startSize * 0.5f;
    const Vec3 right = camera.right * half;
    const Vec3 up = camera.up * half;
    for (const auto& [depth, index] : order_) {
        const Vec3 centre = particles[index].position;
        const BatchVertex a{centre - right - up, colour, {-1.0f, -1.0f}};
        const BatchVertex b{centre + right - up, colour, {1.0f, -1.0f}};
        const BatchVertex c{centre + right + up, colour, {1.0f, 1.0f}};
        const BatchVertex d{centre - right + up, colour, {-1.0f, 1.0f}};
        // Both triangles share the diagonal a-c.
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace platform
