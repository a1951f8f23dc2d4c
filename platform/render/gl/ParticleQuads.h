// A particle system's live particles as squares facing the camera, for the world batch.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/gl/WorldBatch.h"

namespace platform {

class ParticleSystem;
struct WorldSurface;

// Keeps its sorting memory between frames.
class ParticleQuads {
public:
    // Appends two triangles per drawn particle to `out`: `startSize` across, coloured `startColor` × the
    // surface's colour. Of the live particles, the share `share` (0..1, from the quality level) is drawn,
    // spread evenly and always including the first, so that a lone puff never disappears. Blended surfaces
    // other than additive ones come back to front.
    void Append(const ParticleSystem& system, const WorldSurface& surface, float share,
                const BatchCamera& camera, std::vector<BatchVertex>& out);

    // Whether particle `index` is among the share drawn.
    static bool IsDrawn(int index, float share);

private:
    std::vector<std::pair<float, std::uint32_t>> order_;  // depth along the view, particle index
};

}  // namespace platform
