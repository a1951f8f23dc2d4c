#include "platform/video/FfmpegVideoDecoder.h"

#include <algorithm>
#include <cassert>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The frame's own duration in timestamp units; 0 when the file does not give one.
std::int64_t FrameDuration(const AVFrame& frame) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
    return frame.duration;  // the packet's duration moved here, and the old field is going away
#else
    return frame.pkt_duration;
#endif
}

}  // namespace

FfmpegVideoDecoder::FfmpegVideoDecoder() = default;

FfmpegVideoDecoder::~FfmpegVideoDecoder() {
    sws_freeContext(scaler_);
    av_frame_free(&taken_);
    av_frame_free(&ahead_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

std::unique_ptr<FfmpegVideoDecoder> FfmpegVideoDecoder::Open(const std::filesystem::path& file,
                                                             std::string& error) {
    std::unique_ptr<FfmpegVideoDecoder> decoder(new FfmpegVideoDecoder());
    int code = avformat_open_input(&decoder->format_, file.c_str(), nullptr, nullptr);
    if (code < 0) {
        error = "FFmpeg cannot open it: " + AvError(code);
        return nullptr;
    }
    code = avformat_find_stream_info(decoder->format_, nullptr);
    if (code < 0) {
        error = "its streams cannot be read: " + AvError(code);
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    decoder->stream_ = av_find_best_stream(decoder->format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (decoder->stream_ == AVERROR_STREAM_NOT_FOUND) {
        error = "it has no video stream";
        return nullptr;
    }
    if (decoder->stream_ < 0 || codec == nullptr) {
        error = "FFmpeg has no decoder for its video stream";
        return nullptr;
    }
    const AVStream& stream = *decoder->format_->streams[decoder->stream_];
    decoder->codec_ = avcodec_alloc_context3(codec);
    decoder->packet_ = av_packet_alloc();
    decoder->ahead_ = av_frame_alloc();
    decoder->taken_ = av_frame_alloc();
    if (decoder->codec_ == nullptr || decoder->packet_ == nullptr || decoder->ahead_ == nullptr ||
        decoder->taken_ == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    code = avcodec_parameters_to_context(decoder->codec_, stream.codecpar);
    if (code >= 0) {
        code = avcodec_open2(decoder->codec_, codec, nullptr);
    }
    if (code < 0) {
        error = std::string("the ") + codec->name + " decoder does not start: " + AvError(code);
        return nullptr;
    }

    decoder->time_base_ = av_q2d(stream.time_base);
    const AVRational rate =
        av_guess_frame_rate(decoder->format_, decoder->format_->streams[decoder->stream_], nullptr);
    if (rate.num > 0 && rate.den > 0) {
        decoder->frame_seconds_ = av_q2d(av_inv_q(rate));
    }
    decoder->first_pts_ = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0) {
        decoder->length_ = static_cast<double>(stream.duration) * decoder->time_base_;
    } else if (decoder->format_->duration != AV_NOPTS_VALUE && decoder->format_->duration > 0) {
        decoder->length_ = static_cast<double>(decoder->format_->duration) / AV_TIME_BASE;
    }
    if (!decoder->DecodeAhead()) {
        error = decoder->error_.empty() ? "it gives no picture" : decoder->error_;
        return nullptr;
    }
    return decoder;
}

int FfmpegVideoDecoder::Width() const {
    return codec_->width;
}

int FfmpegVideoDecoder::Height() const {
    return codec_->height;
}

void FfmpegVideoDecoder::TakeAhead() {
    assert(has_ahead_ && "no picture is decoded ahead");
    av_frame_unref(taken_);
    av_frame_move_ref(taken_, ahead_);
    has_taken_ = true;
    DecodeAhead();
}

bool FfmpegVideoDecoder::DecodeAhead() {
    const double previousEnd = has_ahead_ ? ahead_end_ : 0.0;
    has_ahead_ = false;
    av_frame_unref(ahead_);
    if (!error_.empty()) {
        return false;
    }
    for (;;) {
        int code = avcodec_receive_frame(codec_, ahead_);
        if (code == AVERROR_EOF) {
            return false;
        }
        if (code == 0) {
            break;
        }
        if (code != AVERROR(EAGAIN) || draining_) {
            return Fail("a picture cannot be decoded", code);
        }
        code = av_read_frame(format_, packet_);
        if (code == AVERROR_EOF) {
            draining_ = true;
            code = avcodec_send_packet(codec_, nullptr);
        } else if (code < 0) {
            return Fail("the file cannot be read on", code);
        } else if (packet_->stream_index == stream_) {
            code = avcodec_send_packet(codec_, packet_);
            av_packet_unref(packet_);
        } else {
            av_packet_unref(packet_);
        }
        if (code < 0) {
            return Fail("a packet cannot be decoded", code);
        }
    }

    // A picture without a timestamp follows the one before it.
    const std::int64_t pts = ahead_->best_effort_timestamp;
    ahead_start_ = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - first_pts_) * time_base_ : previousEnd;
    const std::int64_t duration = FrameDuration(*ahead_);
    if (duration > 0) {
        ahead_end_ = ahead_start_ + static_cast<double>(duration) * time_base_;
    } else if (frame_seconds_ > 0.0) {
        ahead_end_ = ahead_start_ + frame_seconds_;
    } else {
        ahead_end_ = std::max(ahead_start_, length_);
    }
    has_ahead_ = true;
    return true;
}

bool FfmpegVideoDecoder::ConvertTaken(VideoFrame& frame) {
    if (!has_taken_) {
        return false;
    }
    const int width = taken_->width;
    const int height = taken_->height;
    scaler_ = sws_getCachedContext(scaler_, width, height, static_cast<AVPixelFormat>(taken_->format), width,
                                   height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) {
        return Fail("its pictures cannot be converted to RGBA", AVERROR(EINVAL));
    }
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* const planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler_, taken_->data, taken_->linesize, 0, height, planes, strides);
    return true;
}

bool FfmpegVideoDecoder::Fail(const std::string& what, int code) {
    error_ = what + ": " + AvError(code);
    has_ahead_ = false;
    return false;
}

}  // namespace platform
