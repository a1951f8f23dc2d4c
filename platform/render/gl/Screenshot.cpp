/*
 * Reads the framebuffer's pixels, flips the rows to run from the top, makes them opaque and hands
 * them to PngFile.
 */
#include "platform/render/gl/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace platform {

PngImage Screenshot::Capture(glm::ivec2 size) {
    PngImage image;
    // Negative sizes become 0. The image then holds no pixels, and PngFile::Write refuses it, so
    // Save returns false.
    image.width = std::max(size.x, 0);
    image.height = std::max(size.y, 0);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
    if (bottomUp.empty()) {
        return image;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y) {
        // GL returns the bottom row first: with a height of 3, row 0 comes from row 2.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

bool Screenshot::Save(const std::filesystem::path& file, glm::ivec2 size, std::string& error) {
    return PngFile::Write(file, Capture(size), error);
}

}  // namespace platform
