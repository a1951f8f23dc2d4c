// Reads the pictures of an MP4 video file with FFmpeg's decoders; built into the video module alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/Mp4VideoTrack.h"
#include "platform/video/VideoDecoder.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

// Decodes the file's first video track one picture at a time. The file is read whole (a splash is small) and
// its track by Mp4VideoTrack: FFmpeg's container library is not loaded at all.
class FfmpegVideoDecoder final : public VideoDecoder {
public:
    // Opens `file` and decodes its first picture ahead; null with `error` set (without the file's name) when
    // the file is not an MP4 video FFmpeg decodes, has no video stream, or gives no picture.
    static std::unique_ptr<FfmpegVideoDecoder> Open(const std::filesystem::path& file, std::string& error);
    ~FfmpegVideoDecoder() override;
    FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
    FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

    int Width() const override;
    int Height() const override;
    double Length() const override { return length_; }
    bool HasAhead() const override { return has_ahead_; }
    double AheadStart() const override { return ahead_start_; }
    double AheadEnd() const override { return ahead_end_; }
    void TakeAhead() override;
    bool ConvertTaken(VideoFrame& frame) override;
    const std::string& Error() const override { return error_; }

private:
    FfmpegVideoDecoder();
    // Gives the codec the track's configuration; false when out of memory.
    bool SetConfig();
    bool DecodeAhead();
    // Sends the next sample to the codec, or the end of the stream after the last; an AVERROR code.
    int SendNextSample();
    bool Fail(const std::string& what, int code);

    std::vector<std::uint8_t> file_;
    Mp4VideoTrack track_;
    std::size_t next_sample_ = 0;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* ahead_ = nullptr;
    AVFrame* taken_ = nullptr;
    SwsContext* scaler_ = nullptr;
    double time_base_ = 0.0;      // seconds per timestamp unit of the stream
    double frame_seconds_ = 0.0;  // one frame at the stream's rate; 0 when the rate is unknown
    std::int64_t first_pts_ = 0;
    double length_ = 0.0;
    bool has_ahead_ = false;
    bool has_taken_ = false;
    bool draining_ = false;  // the file is read to its end; the codec gives its last pictures
    double ahead_start_ = 0.0;
    double ahead_end_ = 0.0;
    std::string error_;
};

}  // namespace platform
