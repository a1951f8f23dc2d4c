// What each graphics-quality level costs the world drawing: render scale, edge smoothing, particle share.
#pragma once

namespace platform {

// One row of the table the world renderer reads each frame (QualitySettings::GetLevel). Lower levels draw
// fewer pixels and particles, so that a weak machine keeps its frame rate. No level multisamples: its cost
// differs too much from driver to driver (on a software rasteriser it was most of the frame) for the levels
// to stay in order everywhere, while the edge smoothing pass costs about the same one pass on every driver.
struct QualityTier {
    float renderScale = 1.0f;  // the offscreen picture's size as a share of the screen's, scaled up after
    bool smoothEdges = false;  // a pass over the finished picture blends along its edges (WorldEdgeSmoothing)
    float particleShare = 1.0f;  // the share of each particle system's live particles drawn
    int objectLamps = 8;         // the most lamps that light one object (suns light every one)

    // The row of `level`, clamped to QualitySettings::kLowest..kHighest.
    static QualityTier For(int level);
    // Whether the world is drawn straight onto the screen (while the adaptive scale keeps it whole), so that
    // the screen needs a depth buffer of its own; every other level draws into an offscreen picture.
    bool DrawsOntoScreen() const { return renderScale == 1.0f && !smoothEdges; }
};

}  // namespace platform
