// The shared module that holds the FFmpeg decoder, loaded only while a video plays.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoModuleEntry.h"

namespace platform {

// Linked into the game, FFmpeg and the many codec libraries it pulls in would stay resident for the whole run
// (tens of MiB) for a splash of a few seconds; loaded like this, most of them leave again when it ends.
class VideoModule {
public:
    // The module this build made.
    static const std::filesystem::path& BuiltFile();
    // Loads the module at `file`; null with `error` set when it cannot be loaded or lacks the entry point.
    static std::unique_ptr<VideoModule> Load(const std::filesystem::path& file, std::string& error);
    // Unloads the module: every decoder it opened must be gone by then.
    ~VideoModule();
    VideoModule(const VideoModule&) = delete;
    VideoModule& operator=(const VideoModule&) = delete;

    // As VideoModuleEntry says.
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error) const;

private:
    VideoModule(void* handle, VideoModuleEntry open) : handle_(handle), open_(open) {}

    void* handle_;
    VideoModuleEntry open_;
};

}  // namespace platform
