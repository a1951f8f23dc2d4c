// What each graphics-quality level costs the world drawing: render scale, multisampling, particle share.
#pragma once

namespace platform {

// One row of the table the world renderer reads each frame (QualitySettings::GetLevel). Lower levels draw
// fewer pixels and particles, so that a weak machine keeps its frame rate.
struct QualityTier {
    float renderScale = 1.0f;    // the offscreen picture's size as a share of the screen's, scaled up after
    int samples = 0;             // multisampling: at most this many samples per pixel, 0 for none
    float particleShare = 1.0f;  // the share of each particle system's live particles drawn
    int objectLamps = 8;         // the most lamps that light one object (suns light every one)

    // The row of `level`, clamped to QualitySettings::kLowest..kHighest.
    static QualityTier For(int level);
};

}  // namespace platform
