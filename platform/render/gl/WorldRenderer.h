// Draws the running scene's 3D world (cameras, sky, meshes, lights, fog, particles, lines) with OpenGL.
#pragma once

#include <memory>

#include "platform/math/Math.h"

namespace platform {

class RenderWorld;

// Needs a current GL 3.3 core context for its whole life, the one it was made in.
//
// Each Draw, in order: the quality level picks the picture's scale and whether its edges are smoothed
// (QualityTier), the scale lowered by the scale share; a picture of the framebuffer's size without edge
// smoothing is the bound framebuffer itself, any other an offscreen one. The picture is cleared to black
// unless the first camera clears all of it; each enabled camera in depth order clears its viewport as its
// flags say and draws what its culling mask and view take in: the opaque meshes nearest first and instanced
// by kind, each lit by the suns and the lamps that reach it, then the sky where they left the viewport empty,
// then everything blended back to front (meshes with alpha < 1 or an additive shader, particles, lines); an
// offscreen picture is then copied onto the bound framebuffer, all of it, in one blit or in the edge
// smoothing pass. Without an enabled camera the bound framebuffer only has its colour cleared to black.
//
// One frame's lists and buffers are kept for the next, so a steady scene costs Draw no allocations of its
// own (RenderWorld gathers its lists afresh on each call).
class WorldRenderer {
public:
    // Builds nothing yet: the shaders and the built-in meshes are built in the first Draw with a camera, so
    // that a run that never shows the world (the menus) never has the driver compile them. Our shaders
    // failing to build is a bug: logged, then std::logic_error from that Draw.
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws the running scene as `world` lists it into the framebuffer bound now, of `size` pixels (the
    // game's screen size) and with a depth buffer, which the world may be drawn into directly; nothing for
    // an empty size. Leaves that framebuffer bound with a full-size
    // viewport, depth writes on, and the depth test, blending, face culling and the scissor test off.
    void Draw(const RenderWorld& world, glm::ivec2 size);

    // The picture of the last Draw that had a camera: its size in pixels (zero before), and whether the edge
    // smoothing pass drew it onto the framebuffer.
    glm::ivec2 GetPictureSize() const;
    bool IsEdgeSmoothed() const;
    // The picture's size as a share of the framebuffer's in the last Draw that had a camera.
    float GetRenderScale() const;
    // The share (0.1 to 1) of the quality level's render scale to draw at from the next Draw on: lowered
    // while frames run over their time (AdaptiveRenderScale), 1 to draw at the level's own.
    void SetScaleShare(float share);

private:
    class Frame;
    std::unique_ptr<Frame> frame_;  // from the first Draw with a camera on
    float scale_share_ = 1.0f;
};

}  // namespace platform
