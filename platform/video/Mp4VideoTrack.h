// The first video track of an MP4 file: what its decoder needs and where each of its pictures lies.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Read by the game itself, so that playing a video needs FFmpeg's decoders only: its container library pulls
// in many more libraries (network protocols, other formats) that would cost the game memory while it plays.
struct Mp4VideoTrack {
    struct Sample {
        std::uint64_t offset = 0;  // in the file
        std::uint32_t size = 0;
        std::int64_t start = 0;  // presentation time, in the track's ticks
        std::int64_t duration = 0;
    };

    std::string codec;  // the sample entry's four letters: "mp4v", "avc1", ...
    int width = 0;
    int height = 0;
    std::uint32_t timeScale = 0;  // ticks a second
    double length = 0.0;          // seconds, as the track's header (else the movie's) gives it; 0 for none
    std::vector<std::uint8_t> decoderConfig;  // what the decoder needs before the first sample; may be empty
    std::vector<Sample> samples;              // in decoding order

    // The track from the bytes of a whole file; nothing, with `error` set, when they are not an MP4 file,
    // have no video track or its tables are broken. Samples may lie past the end of a cut-short file.
    static std::optional<Mp4VideoTrack> Read(std::span<const std::uint8_t> file, std::string& error);
};

}  // namespace platform
