// A hidden window with a current OpenGL 3.3 core context for the drawing tests, and the pixels it drew.
#pragma once

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/GlWindow.h"
#include "tests/support/CleanProcessState.h"

namespace testing_support {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// Skips the test when there is no display or no OpenGL 3.3 (the suite runs under Xvfb; a plain terminal has
// neither). The default framebuffer is the drawing target; its size is the window's drawable size.
class GlTestWindow : public CleanProcessTest {
protected:
    void SetUp() override {
        // Without a display SDL falls back to drivers whose contexts cannot be relied on.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display (tools/test runs the drawing tests under Xvfb)";
        }
        platform::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        options.depthBuffer = depth_buffer_;
        std::string error;
        window_ = platform::GlWindow::Open(options, error);
        if (window_ == nullptr) {
            GTEST_SKIP() << "no OpenGL window: " << error;
        }
        size_ = window_->DrawableSize();
    }

    // The pixel at (x, y), origin bottom-left like the game's screen, from the back buffer just drawn.
    Rgba PixelAt(int x, int y) const {
        Rgba pixel{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    bool depth_buffer_ = true;  // set before SetUp for a window without one, as the game makes at some levels
    std::unique_ptr<platform::GlWindow> window_;
    glm::ivec2 size_{};
};

}  // namespace testing_support
