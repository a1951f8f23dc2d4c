// Beyond the fixed quality level: the share of its render scale to draw at, lowered a step when frames run
// over their time for a second and raised again when they have room.
#pragma once

#include <array>
#include <vector>

namespace platform {

// Pure bookkeeping, so it runs and is tested headless; the window feeds it each frame's length and hands its
// share to the world renderer. Judges each second by its median frame, so one long frame (a scene loading)
// moves nothing.
class AdaptiveRenderScale {
public:
    static constexpr std::array<float, 5> kSteps{1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
    static constexpr float kBudget = 1.0f / 60.0f;  // seconds a frame may take
    static constexpr float kWindow = 1.0f;          // seconds of frames judged at once
    // Below this share of the budget the next step up fits: it draws about 1.4 times the pixels.
    static constexpr float kRoom = 0.6f;

    // One frame of `seconds`; answers the share to draw the next frames at.
    float AddFrame(float seconds);
    float Share() const { return kSteps[static_cast<std::size_t>(step_)]; }
    // Back to the full share, forgetting the frames so far.
    void Reset();

private:
    float Median();

    int step_ = 0;
    float elapsed_ = 0.0f;
    std::vector<float> frames_;  // of the window so far; its memory kept
};

}  // namespace platform
