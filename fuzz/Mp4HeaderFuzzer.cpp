// The MP4 movie header of video files, and the video track's tables the splash is played from.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ScratchFile.h"
#include "platform/video/Mp4Duration.h"
#include "platform/video/Mp4VideoTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file("input.mp4");
    std::string error;
    platform::ReadMp4Duration(file.Write(data, size), error);
    platform::Mp4VideoTrack::Read(std::span(data, size), error);
    return 0;
}
