#include <gtest/gtest.h>

#include "app/FrameTimeOverlay.h"

namespace {

TEST(FrameTimeOverlayTest, F3TogglesAReadoutOfHalfSecondAveragesWithTheTimeAndRenderScales) {
    app::FrameTimeOverlay overlay;
    EXPECT_FALSE(overlay.IsShown());
    overlay.Toggle();
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_EQ(overlay.Text(1.0f, 1.0f), "fps -\nframe - ms\ntime scale 1.00\nrender scale 1.00")
        << "no reading before the first half second";

    for (int frame = 0; frame < 26; ++frame) {  // a whole half second, whatever the rounding
        overlay.AddFrame(0.02);
    }
    EXPECT_EQ(overlay.Text(0.25f, 0.85f), "fps 50.0\nframe 20.00 ms\ntime scale 0.25\nrender scale 0.85");
    overlay.AddFrame(0.1);  // a long frame waits for the next reading
    EXPECT_EQ(overlay.Text(1.0f, 1.0f).substr(0, 8), "fps 50.0");

    overlay.Toggle();
    EXPECT_FALSE(overlay.IsShown());
}

}  // namespace
