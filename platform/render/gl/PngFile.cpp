/*
 * Converts between PNG files and RGBA8 pixels, with the compressed bytes held whole in memory both
 * ways. Read checks the file, then the header, then the dimensions, and only then allocates and
 * decodes the pixels. Write validates the image, encodes it, fills a temporary file and renames
 * that into place. Each failure returns at once with `error` set; on success `error` is left
 * untouched.
 */
#include "platform/render/gl/PngFile.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

std::string Quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

png_image EmptyImage() {
    png_image image;
    // libpng's simplified interface requires a zeroed structure with the version filled in before
    // its first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    return image;
}

// The PNG bytes of `image`, or empty with the reason in `error`.
std::vector<std::uint8_t> Encode(const PngImage& image, std::string& error) {
    png_image header = EmptyImage();
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This call runs the encoder without an output buffer to learn the size, so the picture is
    // encoded twice.
    if (png_image_write_get_memory_size(header, size, 0, image.rgba.data(), 0, nullptr) == 0) {
        error = std::string("libpng could not encode it (") + header.message + ")";
        png_image_free(&header);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&header, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr) == 0) {
        error = std::string("libpng could not encode it (") + header.message + ")";
        png_image_free(&header);
        return {};
    }
    // The second call stores in `size` the number of bytes it actually wrote.
    bytes.resize(size);
    return bytes;
}

}  // namespace

std::optional<PngImage> PngFile::Read(const std::filesystem::path& file, std::string& error) {
    std::error_code status;
    // The overload taking an error code doesn't throw. A folder is refused here like a missing
    // file.
    if (!std::filesystem::is_regular_file(file, status)) {
        error = "no picture file " + Quoted(file);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        error = "the picture file " + Quoted(file) + " could not be read";
        return std::nullopt;
    }
    png_image header = EmptyImage();
    if (png_image_begin_read_from_memory(&header, bytes.data(), bytes.size()) == 0) {
        error = Quoted(file) + " is not a PNG picture (" + header.message + ")";
        png_image_free(&header);
        return std::nullopt;
    }
    // Checked before the pixels are allocated; the largest picture let through, 16384x16384, takes
    // 1 GiB.
    if (header.width == 0 || header.height == 0 || header.width > kMaxSide || header.height > kMaxSide) {
        error = Quoted(file) + " is " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                " pixels; pictures are 1 to " + std::to_string(kMaxSide) + " pixels a side";
        // Needed because png_image_finish_read, which would release libpng's state, is not reached
        // on this path.
        png_image_free(&header);
        return std::nullopt;
    }
    header.format = PNG_FORMAT_RGBA;
    PngImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    // PNG_IMAGE_SIZE depends on `format`, so the format has to be set first.
    image.rgba.resize(PNG_IMAGE_SIZE(header));
    // The nulls stand for no background colour, as alpha is kept, and no colour map; the row
    // stride of 0 means tightly packed rows.
    if (png_image_finish_read(&header, nullptr, image.rgba.data(), 0, nullptr) == 0) {
        error = Quoted(file) + " is damaged (" + header.message + ")";
        png_image_free(&header);
        return std::nullopt;
    }
    return image;
}

bool PngFile::Write(const std::filesystem::path& file, const PngImage& image, std::string& error) {
    // The signs are tested first, so the casts below never turn a negative side into a huge
    // number. The byte count must match because Encode passes libpng a bare pointer without a
    // length.
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "cannot write " + Quoted(file) + ": the picture is " + std::to_string(image.width) + "x" +
                std::to_string(image.height) + " pixels with " + std::to_string(image.rgba.size()) + " bytes";
        return false;
    }
    std::string reason;
    const std::vector<std::uint8_t> bytes = Encode(image, reason);
    // A PNG has at least its signature, so empty bytes can only mean failure.
    if (bytes.empty()) {
        error = "cannot write " + Quoted(file) + ": " + reason;
        return false;
    }
    std::filesystem::path temporary = file;
    // "a.png" is written as "a.png.part" in the same folder, which keeps the rename within one
    // file system.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a disk that fills up late still shows in the
        // check below. A failed open shows there too.
        out.close();
        if (!out) {
            // A separate code, so that a failed clean-up neither throws nor hides the real error.
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            error = "cannot write " + Quoted(file) + ": the folder is missing, full or not writable";
            return false;
        }
    }
    std::error_code status;
    std::filesystem::rename(temporary, file, status);
    if (status) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        error = "cannot write " + Quoted(file) + ": " + status.message();
        return false;
    }
    return true;
}

}  // namespace platform
