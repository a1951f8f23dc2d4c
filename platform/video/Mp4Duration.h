// Reads a video file's length from its MP4 movie header, without decoding anything.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The length in seconds from the "moov/mvhd" box; nothing (with `error` set) when the file cannot be read or
// is not an MP4 file with a movie header.
std::optional<double> ReadMp4Duration(const std::filesystem::path& file, std::string& error);

}  // namespace platform
