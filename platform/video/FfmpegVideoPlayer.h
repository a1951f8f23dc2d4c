// The desktop's video player: decodes the video with the FFmpeg libraries and keeps the picture to show.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoFrame.h"
#include "platform/video/VideoModule.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

// Plays on the engine's real-time clock like the headless player, but the video lasts until its last
// picture's end and the pictures are decoded: at each frame the one due is the latest whose presentation
// time is not after the time played. Pictures that fall behind are dropped, and none is decoded more than
// one ahead of its time. A file FFmpeg cannot read, or one without a video stream, is skipped with a log
// line; so is every video when the video module (`module`) cannot be loaded. The module is loaded as a
// video starts and unloaded as it stops.
class FfmpegVideoPlayer : public VideoPlayer {
public:
    explicit FfmpegVideoPlayer(Engine& engine, std::filesystem::path module = VideoModule::BuiltFile());
    ~FfmpegVideoPlayer() override;

    // The picture to draw full screen on black; null when no video plays or none is due yet.
    const VideoFrame* CurrentFrame() const;

protected:
    bool Open(const std::filesystem::path& file, double& length) override;
    bool Present(double played) override;
    void Close() override;

private:
    std::filesystem::path module_file_;
    std::unique_ptr<VideoModule> module_;    // while a video plays
    std::unique_ptr<VideoDecoder> decoder_;  // the module's, so destroyed before it
    std::filesystem::path file_;             // for the log
    VideoFrame frame_;
    bool has_frame_ = false;
    double end_ = 0.0;        // where the last picture taken stops showing
    bool broke_off_ = false;  // the stream broke off before its end, and the log said so
};

}  // namespace platform
