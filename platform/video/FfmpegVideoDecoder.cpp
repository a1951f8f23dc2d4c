/*
 * Decodes the video track of an MP4 file into RGBA pictures. Open() loads the whole file into
 * memory, reads the track's sample table and starts the codec; samples are then cut from that
 * memory and fed to FFmpeg one at a time. One picture is kept decoded ahead with its start and end
 * in seconds. TakeAhead() makes it the current picture and decodes the next, and ConvertTaken()
 * converts the current one. The first decoding error is kept in error_ and stops further decoding.
 */
#include "platform/video/FfmpegVideoDecoder.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <iterator>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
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

// FFmpeg's decoder for a sample entry's four letters; AV_CODEC_ID_NONE for one the game does not play.
AVCodecID CodecOf(std::string_view entry) {
    const struct {
        std::string_view entry;
        AVCodecID codec;
    } kCodecs[] = {{"mp4v", AV_CODEC_ID_MPEG4}, {"avc1", AV_CODEC_ID_H264}, {"avc3", AV_CODEC_ID_H264},
                   {"hvc1", AV_CODEC_ID_HEVC},  {"hev1", AV_CODEC_ID_HEVC}, {"av01", AV_CODEC_ID_AV1},
                   {"vp09", AV_CODEC_ID_VP9}};
    // An exact match on the four letters; for an unlisted entry, Open() finds no decoder and
    // reports the entry's name.
    for (const auto& known : kCodecs) {
        if (known.entry == entry) {
            return known.codec;
        }
    }
    return AV_CODEC_ID_NONE;
}

}  // namespace

FfmpegVideoDecoder::FfmpegVideoDecoder() = default;

// These FFmpeg calls accept null, so a decoder that Open() gave up on halfway is released here
// too. Freeing the codec context also frees its extradata.
FfmpegVideoDecoder::~FfmpegVideoDecoder() {
    sws_freeContext(scaler_);
    av_frame_free(&taken_);
    av_frame_free(&ahead_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
}

std::unique_ptr<FfmpegVideoDecoder> FfmpegVideoDecoder::Open(const std::filesystem::path& file,
                                                             std::string& error) {
    std::unique_ptr<FfmpegVideoDecoder> decoder(new FfmpegVideoDecoder());
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "it cannot be read";
        return nullptr;
    }
    decoder->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::optional<Mp4VideoTrack> track = Mp4VideoTrack::Read(decoder->file_, error);
    if (!track) {
        return nullptr;
    }
    decoder->track_ = std::move(*track);
    const Mp4VideoTrack& video = decoder->track_;
    const AVCodec* codec = avcodec_find_decoder(CodecOf(video.codec));
    if (codec == nullptr) {
        error = "FFmpeg has no decoder for its video stream ('" + video.codec + "')";
        return nullptr;
    }
    decoder->codec_ = avcodec_alloc_context3(codec);
    decoder->packet_ = av_packet_alloc();
    decoder->ahead_ = av_frame_alloc();
    decoder->taken_ = av_frame_alloc();
    if (decoder->codec_ == nullptr || decoder->packet_ == nullptr || decoder->ahead_ == nullptr ||
        decoder->taken_ == nullptr || !decoder->SetConfig()) {
        error = "out of memory";
        return nullptr;
    }
    AVCodecContext& context = *decoder->codec_;
    // The MP4 table supplies what the codec must know before it is opened: the picture size and
    // the unit of the packets' timestamps.
    context.width = video.width;
    context.height = video.height;
    context.pkt_timebase = AVRational{1, static_cast<int>(video.timeScale)};
    const int code = avcodec_open2(decoder->codec_, codec, nullptr);
    if (code < 0) {
        error = std::string("the ") + codec->name + " decoder does not start: " + AvError(code);
        return nullptr;
    }

    decoder->time_base_ = 1.0 / video.timeScale;
    if (!video.samples.empty()) {
        // The first sample's duration stands in for pictures that carry none of their own.
        decoder->frame_seconds_ = static_cast<double>(video.samples.front().duration) * decoder->time_base_;
        // The earliest start becomes time zero. It need not belong to the first sample, since
        // samples may be stored in decoding order rather than display order.
        decoder->first_pts_ =
            std::min_element(video.samples.begin(), video.samples.end(), [](const auto& a, const auto& b) {
                return a.start < b.start;
            })->start;
    }
    decoder->length_ = video.length;
    // Decoding the first picture here means that a returned decoder has one ready, and a file
    // without any picture is refused at once.
    if (!decoder->DecodeAhead()) {
        error = decoder->error_.empty() ? "it gives no picture" : decoder->error_;
        return nullptr;
    }
    return decoder;
}

bool FfmpegVideoDecoder::SetConfig() {
    const std::vector<std::uint8_t>& config = track_.decoderConfig;
    if (config.empty()) {
        return true;
    }
    // FFmpeg requires extradata to come from its own allocator, with zeroed padding after it,
    // because parsers may read past the end. The codec context owns the block once it is assigned.
    auto* bytes = static_cast<std::uint8_t*>(av_mallocz(config.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (bytes == nullptr) {
        return false;
    }
    std::copy(config.begin(), config.end(), bytes);
    codec_->extradata = bytes;
    codec_->extradata_size = static_cast<int>(config.size());
    return true;
}

int FfmpegVideoDecoder::SendNextSample() {
    // After the last sample, a null packet tells the codec to hand out the pictures it still holds
    // back. It is sent once; draining_ keeps DecodeAhead() from coming here again.
    if (next_sample_ == track_.samples.size()) {
        draining_ = true;
        return avcodec_send_packet(codec_, nullptr);
    }
    const Mp4VideoTrack::Sample& sample = track_.samples[next_sample_];
    // Subtracting instead of adding offset and size avoids overflow. In a file of 100 bytes, a
    // sample of 20 at offset 90 fails because 20 > 10.
    if (sample.offset > file_.size() || sample.size > file_.size() - sample.offset) {
        return AVERROR_EOF;  // the file is cut short
    }
    int code = av_new_packet(packet_, static_cast<int>(sample.size));
    if (code < 0) {
        return code;
    }
    std::copy_n(file_.begin() + static_cast<std::ptrdiff_t>(sample.offset), sample.size, packet_->data);
    packet_->pts = sample.start;
    packet_->dts = sample.start;
    packet_->duration = sample.duration;
    ++next_sample_;
    code = avcodec_send_packet(codec_, packet_);
    // Drops this side's reference; the codec keeps its own to whatever it still needs, so packet_
    // can be reused for the next sample.
    av_packet_unref(packet_);
    return code;
}

int FfmpegVideoDecoder::Width() const {
    return codec_->width;
}

int FfmpegVideoDecoder::Height() const {
    return codec_->height;
}

void FfmpegVideoDecoder::TakeAhead() {
    assert(has_ahead_ && "no picture is decoded ahead");
    // av_frame_move_ref overwrites its destination without releasing it, so the old picture must
    // go first. The move hands over the buffers without copying pixels.
    av_frame_unref(taken_);
    av_frame_move_ref(taken_, ahead_);
    has_taken_ = true;
    // has_ahead_ is still true here, which lets DecodeAhead() read the end time of the picture
    // just taken. If decoding fails, the taken picture remains usable.
    DecodeAhead();
}

bool FfmpegVideoDecoder::DecodeAhead() {
    const double previousEnd = has_ahead_ ? ahead_end_ : 0.0;
    has_ahead_ = false;
    av_frame_unref(ahead_);
    if (!error_.empty()) {
        return false;
    }
    // Asks for a picture first and sends a sample only when the codec wants more input, since it
    // may need several before it gives one out. Once draining, a request for more input counts as
    // an error.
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
        code = SendNextSample();
        if (code == AVERROR_EOF) {
            return Fail("the file cannot be read on", code);
        }
        if (code < 0) {
            return Fail("a packet cannot be decoded", code);
        }
    }

    // A picture without a timestamp follows the one before it.
    const std::int64_t pts = ahead_->best_effort_timestamp;
    // Times count from the earliest sample: with 1000 units a second, first_pts_ 40 and pts 540
    // give 0.5 seconds.
    ahead_start_ = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - first_pts_) * time_base_ : previousEnd;
    const std::int64_t duration = FrameDuration(*ahead_);
    if (duration > 0) {
        ahead_end_ = ahead_start_ + static_cast<double>(duration) * time_base_;
    } else if (frame_seconds_ > 0.0) {
        ahead_end_ = ahead_start_ + frame_seconds_;
    } else {
        // With no duration known at all, the picture lasts to the end of the track, and never ends
        // before it starts.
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
    // Reuses the scaler while size and format stay the same and replaces it when they change, so
    // the result must be stored back in scaler_.
    scaler_ = sws_getCachedContext(scaler_, width, height, static_cast<AVPixelFormat>(taken_->format), width,
                                   height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) {
        return Fail("its pictures cannot be converted to RGBA", AVERROR(EINVAL));
    }
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* const planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    // Rows are packed without gaps at four bytes a pixel: a width of 640 gives 2560 bytes a row.
    const int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler_, taken_->data, taken_->linesize, 0, height, planes, strides);
    return true;
}

// Always returns false so that callers can return its result directly. A failed conversion also
// ends up here, so it too discards the picture ahead and stops decoding.
bool FfmpegVideoDecoder::Fail(const std::string& what, int code) {
    error_ = what + ": " + AvError(code);
    has_ahead_ = false;
    return false;
}

}  // namespace platform
