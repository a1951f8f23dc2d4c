/*
 * Checks that the test window's context reports at least version 3.3, and that a clear to red can
 * be read back from its middle pixel.
 */
#include <epoxy/gl.h>

#include "tests/support/GlTestWindow.h"

namespace {

using GlWindowTest = testing_support::GlTestWindow;

TEST_F(GlWindowTest, OffersACoreContextOfAtLeastThreeThreeAndDrawsIntoItsBackBuffer) {
    EXPECT_GE(epoxy_gl_version(), 33);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const testing_support::Rgba pixel = PixelAt(size_.x / 2, size_.y / 2);
    EXPECT_EQ(pixel.r, 255);
    EXPECT_EQ(pixel.g, 0);
}

}  // namespace
