// The tabled lamps of one camera as the mesh shader reads them: a buffer texture of a few texels a lamp, so
// that a pixel fetches one lamp's values a texel at a time instead of gathering uniform array places one
// float at a time, which a software rasteriser does lane by lane.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/gl/StreamTexture.h"

namespace platform {

class WorldLights;

// Needs a current GL context for its whole life; not copyable. Its memory is kept for the next camera.
class WorldLampTable {
public:
    // Per lamp, in WorldLights' order: position and range; colour × intensity and the cone's cosine (-2 for
    // none); a spot's direction. The mesh shader reads the same layout.
    static constexpr int kTexelsPerLamp = 3;

    WorldLampTable();

    void Upload(const WorldLights& lights);
    // Binds the table's buffer texture to texture unit `unit`, leaving unit 0 active.
    void Bind(int unit) const;

private:
    std::vector<Vec4> texels_;
    StreamTexture texture_;
};

}  // namespace platform
