// Reading and writing PNG files as 8-bit RGBA pixels, on libpng's simplified interface.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Pixels in memory: rows from the top, four bytes (red, green, blue, alpha) a pixel, straight (not
// premultiplied) alpha.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// A file that is missing, unreadable, not a PNG or cut short is refused with a message naming the file and
// what is wrong; nothing is thrown. PNG files of any colour type and depth are converted to RGBA8.
class PngFile {
public:
    // The largest width or height read, so that a damaged header cannot ask for gigabytes.
    static constexpr int kMaxSide = 16384;

    static std::optional<PngImage> Read(const std::filesystem::path& file, std::string& error);
    // Writes through a temporary file beside `file` and renames it, so a failed write leaves any earlier file
    // as it was. The image must hold width * height * 4 bytes.
    static bool Write(const std::filesystem::path& file, const PngImage& image, std::string& error);
};

}  // namespace platform
