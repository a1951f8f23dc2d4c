// The sky behind the world: a gradient from the sky material's colours over a camera's whole viewport.
#pragma once

#include <memory>

#include "platform/math/Math.h"

namespace platform {

class GlProgram;
class Material;

// Sky pictures are not drawn; a day or night sky is a material whose colours make the gradient:
// "_SkyColor" overhead (else "_Color"), "_HorizonColor" at eye level (else the overhead colour) and
// "_GroundColor" below the horizon (else half the horizon colour).
struct SkyGradient {
    Vec3 zenith{1.0f};
    Vec3 horizon{1.0f};
    Vec3 ground{0.5f};

    static SkyGradient Of(const Material& sky);
};

// Needs a current GL context for its whole life.
class SkyRenderer {
public:
    SkyRenderer();  // throws std::logic_error when its shaders do not build
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    // Fills what the world left of the current viewport, testing the depth buffer and keeping it: drawn after
    // the opaque world, it costs only the pixels it shows. `view` and `projection` are the
    // camera's; only the view's rotation counts, as the sky is infinitely far.
    void Draw(const Material& sky, const Mat4& view, const Mat4& projection);

private:
    std::unique_ptr<GlProgram> program_;
    unsigned vertex_array_ = 0;  // empty: the triangle comes from gl_VertexID
};

}  // namespace platform
