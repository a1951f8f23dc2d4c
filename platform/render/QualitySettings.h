// The graphics-quality level (0 lowest to 5 highest) the renderer draws at.
#pragma once

namespace platform {

// Process-wide, like the player's settings it comes from; the renderer reads it each frame.
class QualitySettings {
public:
    static constexpr int kLowest = 0;
    static constexpr int kHighest = 5;

    static int GetLevel();
    // Clamped to kLowest..kHighest.
    static void SetLevel(int level);
};

}  // namespace platform
