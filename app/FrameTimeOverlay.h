// The diagnostics readout F3 shows over the window: frames per second, frame time, time scale, render scale.
#pragma once

#include <string>

namespace app {

// Averages the frames over half a second at a time, so the figures hold still long enough to be read.
class FrameTimeOverlay {
public:
    static constexpr double kWindow = 0.5;  // seconds of frames in each reading

    void Toggle() { shown_ = !shown_; }
    bool IsShown() const { return shown_; }
    void AddFrame(double seconds);
    // The readout's lines; "-" for the frame figures before the first reading.
    std::string Text(float timeScale, float renderScale) const;

private:
    bool shown_ = false;
    double elapsed_ = 0.0;
    int frames_ = 0;
    double reading_ = 0.0;  // the mean frame of the last whole window, 0 before
};

}  // namespace app
