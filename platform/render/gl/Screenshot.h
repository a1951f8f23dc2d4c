// Reading back what was drawn and saving it as a PNG file (for bug reports and the automation interface).
#pragma once

#include <filesystem>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/gl/PngFile.h"

namespace platform {

// Needs a current GL context. Reads the framebuffer bound for reading (the back buffer of the default
// framebuffer unless the caller bound another), so call it after drawing a frame and before swapping.
class Screenshot {
public:
    // The `size` pixels from the bottom-left corner, rows from the top like every picture in memory. Alpha
    // is set opaque: what the framebuffer keeps there is blending bookkeeping, not transparency.
    static PngImage Capture(glm::ivec2 size);
    // Capture, then PngFile::Write; false with the reason in `error`.
    static bool Save(const std::filesystem::path& file, glm::ivec2 size, std::string& error);
};

}  // namespace platform
