// Screenshots: the framebuffer saved as a PNG file, top row first and opaque.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/PngFile.h"
#include "platform/render/gl/Screenshot.h"
#include "tests/store/TempDir.h"
#include "tests/support/GlTestWindow.h"

namespace platform {
namespace {

using ScreenshotTest = testing_support::GlTestWindow;

TEST_F(ScreenshotTest, SavesTheFramebufferTopRowFirstAndOpaque) {
    // Alpha is cleared to 0, so the 255 expected in the saved file can't come from this clear
    // value.
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor box limits glClear too, so the second clear changes only the corner and leaves
    // the rest blue.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 10);  // a red corner at the bottom left
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    TempDir folder;
    const std::filesystem::path file = folder.Path() / "shot.png";
    std::string error;
    ASSERT_TRUE(Screenshot::Save(file, size_, error)) << error;
    const auto image = PngFile::Read(file, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, size_.x);
    ASSERT_EQ(image->height, size_.y);
    // Four bytes per pixel, with row 0 at the top of the picture.
    const auto at = [&](int x, int row) {
        return &image->rgba[static_cast<std::size_t>((row * size_.x + x) * 4)];
    };
    // OpenGL counts rows from the bottom, the file from the top, so the red corner has to appear
    // in the last row. An unflipped picture would have it in row 0.
    const std::uint8_t* bottomLeft = at(0, size_.y - 1);
    EXPECT_EQ(bottomLeft[0], 255);
    EXPECT_EQ(bottomLeft[2], 0);
    const std::uint8_t* topLeft = at(0, 0);
    EXPECT_EQ(topLeft[0], 0);
    EXPECT_EQ(topLeft[2], 255);
    EXPECT_EQ(topLeft[3], 255);
}

// The "no" folder is never created, so the save must fail and name the file in its message.
TEST_F(ScreenshotTest, AnUnwritablePlaceIsReported) {
    TempDir folder;
    std::string error;
    EXPECT_FALSE(Screenshot::Save(folder.Path() / "no" / "shot.png", size_, error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
