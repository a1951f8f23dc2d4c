/*
 * Releases the opened decoder to the caller as a raw pointer and checks the signature against the
 * loader's type at compile time.
 */
#include "platform/video/VideoModuleEntry.h"

#include <type_traits>

#include "platform/video/FfmpegVideoDecoder.h"

platform::VideoDecoder* SniperOpenVideo(const char* file, std::string* error) {
    static_assert(std::is_same_v<decltype(&SniperOpenVideo), platform::VideoModuleEntry>);
    return platform::FfmpegVideoDecoder::Open(file, *error).release();
}
