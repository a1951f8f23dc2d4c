// The video module's one entry point, shared by the module that defines it and the loader that looks it up.
#pragma once

#include <string>

#include "platform/video/VideoDecoder.h"

namespace platform {

// Opens `file` and decodes its first picture ahead; null with `error` set (without the file's name) when the
// file is not a video the module reads, has no video stream, or gives no picture. The caller owns the
// decoder and destroys it before it unloads the module.
using VideoModuleEntry = VideoDecoder* (*)(const char* file, std::string* error);
inline constexpr const char* kVideoModuleEntryName = "SniperOpenVideo";

}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::VideoDecoder* SniperOpenVideo(const char* file,
                                                                                          std::string* error);
