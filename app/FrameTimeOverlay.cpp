/*
 * Averages frame times over windows of at least kWindow seconds and formats the latest mean as
 * text.
 */
#include "app/FrameTimeOverlay.h"

#include <cstdio>

namespace app {

void FrameTimeOverlay::AddFrame(double seconds) {
    elapsed_ += seconds;
    ++frames_;
    // Four frames of 0.125 s fill the window exactly: reading_ becomes 0.125, which Text shows as
    // 8.0 fps and 125.00 ms.
    if (elapsed_ >= kWindow) {
        reading_ = elapsed_ / frames_;
        elapsed_ = 0.0;
        frames_ = 0;
    }
}

std::string FrameTimeOverlay::Text(float timeScale, float renderScale) const {
    char text[160];
    if (reading_ > 0.0) {
        std::snprintf(text, sizeof text, "fps %.1f\nframe %.2f ms\ntime scale %.2f\nrender scale %.2f",
                      1.0 / reading_, reading_ * 1e3, timeScale, renderScale);
    } else {
        std::snprintf(text, sizeof text, "fps -\nframe - ms\ntime scale %.2f\nrender scale %.2f", timeScale,
                      renderScale);
    }
    return text;
}

}  // namespace app
