// Files for the video tests: the committed splash clip, the smallest MP4 header, and writing bytes out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform {

inline const std::filesystem::path kSplashClip = SNIPER_CONTENT_DIR "/video/DovSplash.mp4";

inline void PutBigEndian(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

inline void PutBox(std::vector<unsigned char>& out, const char* type,
                   const std::vector<unsigned char>& body) {
    PutBigEndian(out, 8 + body.size(), 4);
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
}

// The smallest file the header reader accepts: a file-type box and a movie box with its header, no tracks.
inline std::vector<unsigned char> Mp4Bytes(std::uint32_t timeScale, std::uint64_t duration, bool wide) {
    std::vector<unsigned char> header = {static_cast<unsigned char>(wide ? 1 : 0), 0, 0, 0};
    const int timeBytes = wide ? 8 : 4;
    PutBigEndian(header, 0, timeBytes);  // creation
    PutBigEndian(header, 0, timeBytes);  // modification
    PutBigEndian(header, timeScale, 4);
    PutBigEndian(header, duration, timeBytes);
    std::vector<unsigned char> movie;
    PutBox(movie, "mvhd", header);
    std::vector<unsigned char> file;
    PutBox(file, "ftyp", {'i', 's', 'o', 'm', 0, 0, 2, 0});
    PutBox(file, "moov", movie);
    return file;
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace platform
