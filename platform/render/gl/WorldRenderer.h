// Draws the running scene's 3D world (cameras, sky, meshes, lights, fog, particles, lines) with OpenGL.
#pragma once

#include <memory>

#include "platform/math/Math.h"

namespace platform {

class RenderWorld;

// Needs a current GL 3.3 core context for its whole life, the one it was made in.
//
// Each Draw, in order: the quality level picks the offscreen picture's scale and samples (QualityTier);
// the picture is cleared to black; each enabled camera in depth order clears its viewport as its flags say
// and draws what its culling mask and view take in: the opaque meshes, then everything blended back to
// front (meshes with alpha < 1 or an additive shader, particles, lines); the picture is then scaled onto
// the bound framebuffer, all of it. Without an enabled camera the bound framebuffer is only cleared to black.
//
// One frame's lists and buffers are kept for the next, so a steady scene costs Draw no allocations of its
// own (RenderWorld gathers its lists afresh on each call).
class WorldRenderer {
public:
    // Builds the shaders and the built-in meshes. Our shaders failing to build is a bug: logged, then
    // std::logic_error.
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws the running scene as `world` lists it into the framebuffer bound now, of `size` pixels (the
    // game's screen size); nothing for an empty size. Leaves that framebuffer bound with a full-size
    // viewport, depth writes on, and the depth test, blending, face culling and the scissor test off.
    void Draw(const RenderWorld& world, glm::ivec2 size);

    // The offscreen picture of the last Draw that had a camera: its size in pixels and its samples per
    // pixel (0: no multisampling). Zero before.
    glm::ivec2 GetPictureSize() const;
    int GetPictureSamples() const;

private:
    class Frame;
    std::unique_ptr<Frame> frame_;
};

}  // namespace platform
