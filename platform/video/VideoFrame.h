// One decoded picture of a video, as the desktop draws it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
    std::uint64_t serial = 0;        // grows with each new picture
};

}  // namespace platform
