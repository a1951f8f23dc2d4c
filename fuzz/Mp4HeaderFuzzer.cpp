// The MP4 movie header of video files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ScratchFile.h"
#include "platform/video/Mp4Duration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file("input.mp4");
    std::string error;
    platform::ReadMp4Duration(file.Write(data, size), error);
    return 0;
}
