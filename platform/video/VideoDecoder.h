// Reads the pictures of a video file in presentation order with the FFmpeg libraries.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/video/VideoFrame.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

// Decodes the file's best video stream one picture at a time, keeping at most two: the one taken to show
// and the one decoded ahead of it. Times are seconds from the stream's first picture.
class VideoDecoder {
public:
    // Opens `file` and decodes its first picture ahead; null with `error` set (without the file's name) when
    // the file is not a video FFmpeg reads, has no video stream, or gives no picture.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    // The length the file's header gives, in seconds; 0 when it gives none.
    double Length() const { return length_; }

    // True while a picture is decoded ahead; false once the stream ended (or broke off: see Error()).
    bool HasAhead() const { return has_ahead_; }
    double AheadStart() const { return ahead_start_; }
    // Where the picture ahead stops showing: its own duration, else one frame at the stream's rate, else the
    // rest of the header's length.
    double AheadEnd() const { return ahead_end_; }
    // Takes the picture ahead as the one to show and decodes the next one ahead.
    void TakeAhead();
    // Converts the taken picture to RGBA into `frame` (size and pixels; the serial is left alone). False
    // when no picture was taken yet.
    bool ConvertTaken(VideoFrame& frame);
    // Why the stream broke off before its end; empty while it is fine or when it ended cleanly.
    const std::string& Error() const { return error_; }

private:
    VideoDecoder();
    bool DecodeAhead();
    bool Fail(const std::string& what, int code);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* ahead_ = nullptr;
    AVFrame* taken_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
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
