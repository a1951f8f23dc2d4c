// Draws and encodes the splash clip: content/video/DovSplash.mp4 is its output.
//
// Usage: splash_video OUTPUT_FILE. A scope's reticle closes in on a lit window of a night skyline, fading in
// and out; every shape comes from fixed formulas and a fixed seed. The encoder is FFmpeg's own MPEG-4 Part 2
// one, always built in, with its bit-exact flags; its bytes may still differ between FFmpeg versions.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 30;
constexpr int kFrames = 75;    // 2.5 seconds
constexpr int kQuantiser = 6;  // MPEG-4 quantiser scale: 2 is finest, 31 coarsest

// A small deterministic random source (a linear congruential generator), so runs draw the same city.
class Lcg {
public:
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    int Range(int low, int high) { return low + static_cast<int>(Next() * (high - low)); }

private:
    std::uint32_t state_ = 0x0d0c5eedu;
};

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

Colour Mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// An RGB picture with components in 0..255, top row first.
class Picture {
public:
    Picture() : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {}

    Colour& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }
    void Blend(int x, int y, const Colour& colour, double coverage) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && coverage > 0.0) {
            Colour& pixel = At(x, y);
            pixel = Mix(pixel, colour, std::min(coverage, 1.0));
        }
    }
    void FillRect(int left, int top, int right, int bottom, const Colour& colour) {
        for (int y = std::max(top, 0); y < std::min(bottom, kHeight); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, kWidth); ++x) {
                At(x, y) = colour;
            }
        }
    }
    // Packed 8-bit RGB, scaled by `brightness`.
    std::vector<std::uint8_t> Bytes(double brightness) const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(pixels_.size() * 3);
        for (const Colour& pixel : pixels_) {
            for (double component : {pixel.r, pixel.g, pixel.b}) {
                bytes.push_back(
                    static_cast<std::uint8_t>(std::clamp(component * brightness, 0.0, 255.0) + 0.5));
            }
        }
        return bytes;
    }

private:
    std::vector<Colour> pixels_;
};

constexpr double kTargetX = 418.0;  // the lit window the reticle settles on
constexpr double kTargetY = 247.0;

// The still city: a sky darkening upwards, a moon, stars, two rows of blocks with lit windows.
Picture DrawCity() {
    Picture city;
    const Colour zenith{6, 9, 22};
    const Colour horizon{34, 38, 64};
    for (int y = 0; y < kHeight; ++y) {
        const Colour sky = Mix(zenith, horizon, std::pow(static_cast<double>(y) / kHeight, 1.6));
        for (int x = 0; x < kWidth; ++x) {
            city.At(x, y) = sky;
        }
    }
    Lcg random;
    for (int star = 0; star < 70; ++star) {
        const int x = random.Range(0, kWidth);
        const int y = random.Range(0, 170);
        city.Blend(x, y, {190, 200, 225}, 0.3 + 0.5 * random.Next());
    }
    const double moonX = 520.0;
    const double moonY = 64.0;
    for (int y = 30; y < 100; ++y) {
        for (int x = 485; x < 555; ++x) {
            const double distance = std::hypot(x - moonX, y - moonY);
            city.Blend(x, y, {210, 212, 200}, 22.5 - distance);
            city.Blend(x, y, {120, 125, 140}, 0.25 * std::clamp((40.0 - distance) / 18.0, 0.0, 1.0));
        }
    }
    const Colour backBlock{20, 23, 38};
    for (int x = -10; x < kWidth;) {
        const int width = random.Range(28, 70);
        city.FillRect(x, kHeight - random.Range(120, 230), x + width, kHeight, backBlock);
        x += width + random.Range(0, 6);
    }
    const Colour frontBlock{10, 11, 18};
    const Colour lit{236, 196, 116};
    for (int x = -6; x < kWidth;) {
        const int width = random.Range(44, 96);
        const int top = kHeight - random.Range(70, 170);
        city.FillRect(x, top, x + width, kHeight, frontBlock);
        for (int row = top + 10; row + 8 < kHeight; row += 16) {
            for (int column = x + 7; column + 7 < x + width - 4; column += 13) {
                const bool target =
                    std::abs(column + 3.5 - kTargetX) < 6.5 && std::abs(row + 4.0 - kTargetY) < 8;
                if (target || random.Next() < 0.22) {
                    const Colour window = Mix(lit, {255, 236, 180}, target ? 1.0 : random.Next() * 0.4);
                    city.FillRect(column, row, column + 7, row + 8, window);
                }
            }
        }
        x += width + random.Range(2, 10);
    }
    return city;
}

double SmoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Frame `index` of the clip: the city seen through a scope whose reticle drifts in and shrinks onto the
// target window; outside the scope's circle the view is dark.
Picture DrawFrame(const Picture& city, int index) {
    const double t = static_cast<double>(index) / kFps;
    const double approach = SmoothStep(t / 1.9);
    const double centreX = 170.0 + (kTargetX - 170.0) * approach;
    const double centreY = 120.0 + (kTargetY - 120.0) * approach;
    const double radius = 330.0 - (330.0 - 92.0) * approach;

    Picture frame = city;
    const Colour reticle{235, 64, 48};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double dx = x - centreX;
            const double dy = y - centreY;
            const double distance = std::hypot(dx, dy);
            Colour& pixel = frame.At(x, y);
            // The scope's edge: dark outside, a soft rim inside.
            const double outside = std::clamp((distance - radius) / 6.0, 0.0, 1.0);
            const double rim = std::clamp((distance - radius * 0.8) / (radius * 0.2), 0.0, 1.0);
            pixel = Mix(pixel, {0, 0, 0}, std::max(outside * 0.86, rim * rim * 0.35));
            if (distance > radius + 6.0) {
                continue;
            }
            // The ring, then the cross hairs with a gap in the middle, then a tick every sixth of the radius.
            frame.Blend(x, y, reticle, 1.6 - std::abs(distance - radius));
            const double gap = radius * 0.14;
            if (distance > gap && distance < radius) {
                frame.Blend(x, y, reticle, 1.0 - std::abs(dx));
                frame.Blend(x, y, reticle, 1.0 - std::abs(dy));
            }
            const double tick = radius / 6.0;
            const std::array<std::array<double, 2>, 2> axes = {{{dx, dy}, {dy, dx}}};
            for (const auto& [along, across] : axes) {
                const double nearest = std::round(along / tick) * tick;
                if (std::abs(nearest) > gap && std::abs(across) < 4.0) {
                    frame.Blend(x, y, reticle, 1.0 - std::abs(along - nearest));
                }
            }
        }
    }
    // Once the reticle has settled, its centre dot beats twice.
    if (t > 1.9) {
        const double beat = 0.5 + 0.5 * std::cos((t - 1.9) * 2.0 * 3.141592653589793 * 3.0);
        for (int y = static_cast<int>(centreY) - 5; y <= static_cast<int>(centreY) + 5; ++y) {
            for (int x = static_cast<int>(centreX) - 5; x <= static_cast<int>(centreX) + 5; ++x) {
                frame.Blend(x, y, reticle, (2.0 + beat - std::hypot(x - centreX, y - centreY)));
            }
        }
    }
    return frame;
}

// Brightness over the clip: up from a dim first frame, down to near black at the end.
double Fade(int index) {
    const double t = static_cast<double>(index) / kFps;
    const double length = static_cast<double>(kFrames) / kFps;
    const double in = 0.35 + 0.65 * SmoothStep(t / 0.5);
    const double out = SmoothStep((length - t) / 0.6);
    return std::min(in, out);
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Encodes RGB pictures into an MP4 file; every failure answers false after printing what failed.
class Mp4Writer {
public:
    explicit Mp4Writer(std::filesystem::path file) : file_(std::move(file)) {}
    ~Mp4Writer() {
        sws_freeContext(scaler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        if (format_ != nullptr && format_->pb != nullptr) {
            avio_closep(&format_->pb);
        }
        avformat_free_context(format_);
    }
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    bool Begin() {
        int code = avformat_alloc_output_context2(&format_, nullptr, "mp4", file_.c_str());
        if (code < 0) {
            return Fail("no MP4 muxer", code);
        }
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (codec == nullptr) {
            return Fail("no MPEG-4 encoder", AVERROR_ENCODER_NOT_FOUND);
        }
        AVStream* stream = avformat_new_stream(format_, nullptr);
        codec_ = avcodec_alloc_context3(codec);
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (stream == nullptr || codec_ == nullptr || packet_ == nullptr || frame_ == nullptr) {
            return Fail("out of memory", AVERROR(ENOMEM));
        }
        codec_->width = kWidth;
        codec_->height = kHeight;
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->time_base = {1, kFps};
        codec_->framerate = {kFps, 1};
        codec_->gop_size = kFps;
        codec_->max_b_frames = 0;
        codec_->thread_count = 1;  // one thread, so slices and rate decisions come out the same every run
        codec_->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
        codec_->global_quality = FF_QP2LAMBDA * kQuantiser;
        if ((format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        code = avcodec_open2(codec_, codec, nullptr);
        if (code < 0) {
            return Fail("the MPEG-4 encoder does not start", code);
        }
        code = avcodec_parameters_from_context(stream->codecpar, codec_);
        if (code < 0) {
            return Fail("the stream cannot be described", code);
        }
        stream->time_base = codec_->time_base;
        stream->avg_frame_rate = codec_->framerate;
        stream_ = stream;

        frame_->format = codec_->pix_fmt;
        frame_->width = kWidth;
        frame_->height = kHeight;
        code = av_frame_get_buffer(frame_, 0);
        if (code < 0) {
            return Fail("no picture buffer", code);
        }
        scaler_ = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler_ == nullptr) {
            return Fail("no RGB to YUV converter", AVERROR(EINVAL));
        }
        format_->flags |= AVFMT_FLAG_BITEXACT;  // no library version or creation time in the file
        code = avio_open(&format_->pb, file_.c_str(), AVIO_FLAG_WRITE);
        if (code < 0) {
            return Fail("cannot write the file", code);
        }
        AVDictionary* options = nullptr;
        av_dict_set(&options, "movflags", "+faststart", 0);  // the movie header first, for quick opening
        code = avformat_write_header(format_, &options);
        av_dict_free(&options);
        return code >= 0 || Fail("cannot write the file's header", code);
    }

    bool Add(const std::vector<std::uint8_t>& rgb, std::int64_t index) {
        int code = av_frame_make_writable(frame_);
        if (code < 0) {
            return Fail("the picture buffer is busy", code);
        }
        const std::uint8_t* const planes[1] = {rgb.data()};
        const int strides[1] = {kWidth * 3};
        sws_scale(scaler_, planes, strides, 0, kHeight, frame_->data, frame_->linesize);
        frame_->pts = index;
        frame_->quality = codec_->global_quality;
        return Send(frame_);
    }

    bool End() {
        if (!Send(nullptr)) {
            return false;
        }
        const int code = av_write_trailer(format_);
        return code >= 0 || Fail("cannot finish the file", code);
    }

private:
    // Hands one picture (null: the end) to the encoder and writes every packet it gives back.
    bool Send(const AVFrame* frame) {
        int code = avcodec_send_frame(codec_, frame);
        if (code < 0) {
            return Fail("the encoder refuses a picture", code);
        }
        for (;;) {
            code = avcodec_receive_packet(codec_, packet_);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
                return true;
            }
            if (code < 0) {
                return Fail("the encoder fails", code);
            }
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            code = av_interleaved_write_frame(format_, packet_);
            if (code < 0) {
                return Fail("cannot write a packet", code);
            }
        }
    }
    bool Fail(const char* what, int code) {
        std::fprintf(stderr, "splash_video: %s: %s (%s)\n", file_.c_str(), what, AvError(code).c_str());
        return false;
    }

    std::filesystem::path file_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: splash_video OUTPUT_FILE\n");
        return 2;
    }
    const std::filesystem::path file = argv[1];
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path())) {
        std::fprintf(stderr, "splash_video: %s: the folder %s does not exist\n", file.c_str(),
                     file.parent_path().c_str());
        return 1;
    }
    av_log_set_level(AV_LOG_WARNING);  // the muxer's note on its second pass is no news
    // Written aside and moved into place at the end, so a failure leaves the old clip as it was.
    const std::filesystem::path part = file.string() + ".part";
    bool written = false;
    {
        const Picture city = DrawCity();
        Mp4Writer writer(part);
        written = writer.Begin();
        for (int index = 0; written && index < kFrames; ++index) {
            written = writer.Add(DrawFrame(city, index).Bytes(Fade(index)), index);
        }
        written = written && writer.End();
    }
    std::error_code failed;
    if (written) {
        std::filesystem::rename(part, file, failed);
        if (!failed) {
            return 0;
        }
        std::fprintf(stderr, "splash_video: %s: cannot move the clip into place: %s\n", file.c_str(),
                     failed.message().c_str());
    }
    std::filesystem::remove(part, failed);
    return 1;
}
