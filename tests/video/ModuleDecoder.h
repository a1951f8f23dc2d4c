// A decoder from the video module the build made, for tests that read a file's pictures on their own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/video/VideoModule.h"

namespace platform {

struct ModuleDecoder {
    std::unique_ptr<VideoModule> module;
    std::unique_ptr<VideoDecoder> decoder;  // null with `error` set when the file cannot be played
    std::string error;
};

inline ModuleDecoder OpenWithModule(const std::filesystem::path& file) {
    ModuleDecoder opened;
    opened.module = VideoModule::Load(VideoModule::BuiltFile(), opened.error);
    if (opened.module != nullptr) {
        opened.decoder = opened.module->Open(file, opened.error);
    }
    return opened;
}

}  // namespace platform
