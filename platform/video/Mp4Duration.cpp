/*
 * Finds a movie's length by seeking from box header to box header, so the coded media is passed
 * over unread. One search runs over the whole file for the movie box, a second inside that box for
 * its header. The stream's position links the steps: a successful search leaves it at the found
 * body, so nothing may move it before that body is read.
 */
#include "platform/video/Mp4Duration.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace platform {
namespace {

std::uint64_t BigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

struct BoxHeader {
    std::uint64_t size = 0;  // of the whole box, header included
    std::uint64_t header = 0;
    std::string type;
};

// `remaining` counts the bytes from the stream's position to the end of the enclosing range; it
// also stands in for a size of 0.
std::optional<BoxHeader> ReadBoxHeader(std::istream& in, std::uint64_t remaining) {
    std::array<unsigned char, 8> bytes{};
    if (remaining < 8 || !in.read(reinterpret_cast<char*>(bytes.data()), 8)) {
        return std::nullopt;
    }
    BoxHeader box{BigEndian(bytes.data(), 4), 8, std::string(reinterpret_cast<char*>(bytes.data()) + 4, 4)};
    if (box.size == 1) {  // a 64-bit size follows the type
        std::array<unsigned char, 8> large{};
        if (!in.read(reinterpret_cast<char*>(large.data()), 8)) {
            return std::nullopt;
        }
        box.size = BigEndian(large.data(), 8);
        box.header = 16;
    } else if (box.size == 0) {  // the box runs to the end
        box.size = remaining;
    }
    // A size below the header's, such as a 64-bit size of 0, could keep FindBox from moving on;
    // one above `remaining` would lead it outside the parent.
    if (box.size < box.header || box.size > remaining) {
        return std::nullopt;
    }
    return box;
}

// Walks the boxes in [start, start + length) and leaves `in` just after the header of the first of `type`.
std::optional<BoxHeader> FindBox(std::istream& in, std::uint64_t start, std::uint64_t length,
                                 const std::string& type) {
    std::uint64_t offset = 0;
    while (offset < length) {
        in.seekg(static_cast<std::streamoff>(start + offset));
        const std::optional<BoxHeader> box = ReadBoxHeader(in, length - offset);
        if (!box) {
            return std::nullopt;
        }
        if (box->type == type) {
            return box;
        }
        offset += box->size;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> ReadMp4Duration(const std::filesystem::path& file, std::string& error) {
    std::error_code failed;
    const std::uint64_t fileSize = std::filesystem::file_size(file, failed);
    std::ifstream in(file, std::ios::binary);
    if (failed || !in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    const std::optional<BoxHeader> movie = FindBox(in, 0, fileSize, "moov");
    if (!movie) {
        error = "no movie box: not an MP4 file";
        return std::nullopt;
    }
    const std::uint64_t movieStart = static_cast<std::uint64_t>(in.tellg());
    const std::optional<BoxHeader> header = FindBox(in, movieStart, movie->size - movie->header, "mvhd");
    std::array<unsigned char, 32> fields{};
    if (!header || !in.read(reinterpret_cast<char*>(fields.data()), 1)) {
        error = "no movie header";
        return std::nullopt;
    }
    // Version 0 stores times in 32 bits, version 1 in 64; flags and two times come before the time scale.
    const bool wide = fields[0] == 1;
    const int timeBytes = wide ? 8 : 4;
    // Bytes after the version byte: 3 + 8 + 4 + 4 = 19 in version 0, 3 + 16 + 4 + 8 = 31 in
    // version 1, which with that byte just fills `fields`.
    const int need = 3 + 2 * timeBytes + 4 + timeBytes;
    if (!in.read(reinterpret_cast<char*>(fields.data()) + 1, need)) {
        error = "the movie header is cut short";
        return std::nullopt;
    }
    // Counted from the version byte, the scale lies at 12 and the duration at 16 in version 0, at
    // 20 and 24 in version 1.
    const std::uint64_t timeScale = BigEndian(fields.data() + 4 + 2 * timeBytes, 4);
    const std::uint64_t duration = BigEndian(fields.data() + 8 + 2 * timeBytes, timeBytes);
    if (timeScale == 0) {
        error = "the movie header has no time scale";
        return std::nullopt;
    }
    // A duration of 1500 at a scale of 600 gives 2.5 seconds.
    return static_cast<double>(duration) / static_cast<double>(timeScale);
}

}  // namespace platform
