#include "platform/video/FfmpegVideoPlayer.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {

FfmpegVideoPlayer::FfmpegVideoPlayer(Engine& engine, std::filesystem::path module)
    : VideoPlayer(engine), module_file_(std::move(module)) {}

FfmpegVideoPlayer::~FfmpegVideoPlayer() = default;

const VideoFrame* FfmpegVideoPlayer::CurrentFrame() const {
    return IsPlaying() && has_frame_ ? &frame_ : nullptr;
}

bool FfmpegVideoPlayer::Open(const std::filesystem::path& file, double& length) {
    std::string error;
    std::unique_ptr<VideoModule> module = VideoModule::Load(module_file_, error);
    if (module == nullptr) {
        Log::Warning("video " + file.string() +
                     " cannot be played (the video module cannot be loaded: " + error + "); skipped");
        return false;
    }
    std::unique_ptr<VideoDecoder> decoder = module->Open(file, error);
    if (decoder == nullptr) {
        Log::Warning("video " + file.string() + " cannot be played (" + error + "); skipped");
        return false;
    }
    module_ = std::move(module);
    decoder_ = std::move(decoder);
    file_ = file;
    has_frame_ = false;
    broke_off_ = false;
    end_ = 0.0;
    length = decoder_->Length();
    return true;
}

bool FfmpegVideoPlayer::Present(double played) {
    if (decoder_ == nullptr) {
        return false;
    }
    // Takes every picture that is due; only the latest is converted, the ones before it are dropped.
    bool taken = false;
    while (decoder_->HasAhead() && decoder_->AheadStart() <= played) {
        end_ = decoder_->AheadEnd();
        decoder_->TakeAhead();
        taken = true;
    }
    if (taken && decoder_->ConvertTaken(frame_)) {
        ++frame_.serial;
        has_frame_ = true;
    }
    if (decoder_->HasAhead()) {
        return true;
    }
    // A stream that breaks off ends with the last good picture, as if the file stopped there.
    if (!decoder_->Error().empty() && !broke_off_) {
        Log::Warning("video " + file_.string() + " breaks off at " + std::to_string(end_) + " s (" +
                     decoder_->Error() + ")");
        broke_off_ = true;
    }
    return played < end_ - 1e-6;
}

void FfmpegVideoPlayer::Close() {
    decoder_.reset();
    module_.reset();
    has_frame_ = false;
    // The pixels go; the serial stays, so pictures of a later video still count as new.
    frame_.width = 0;
    frame_.height = 0;
    frame_.rgba = {};
}

}  // namespace platform
