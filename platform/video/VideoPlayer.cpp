/*
 * Suspends the engine while a video runs and resumes it when the video ends, is cancelled or its
 * player is destroyed. PlayFullScreen starts playback only once Open has answered a length; from
 * then on BeginFrame adds up real time and asks Present whether to go on, and Finish undoes the
 * start. Subclasses can replace Open, Present and Close, while the playing state and the
 * suspension stay here.
 */
#include "platform/video/VideoPlayer.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/video/Mp4Duration.h"

namespace platform {
namespace {

VideoPlayer* g_current = nullptr;

}  // namespace

VideoPlayer::VideoPlayer(Engine& engine) : engine_(engine) {
    assert(g_current == nullptr && "only one video player may run at a time");
    g_current = this;
    engine_.AddSystem(*this);
}

VideoPlayer::~VideoPlayer() {
    engine_.RemoveSystem(*this);
    // Destroyed in mid-video, the player has to lift its own suspension, or the engine would stay
    // suspended.
    if (playing_) {
        engine_.SetSuspended(false);
    }
    g_current = nullptr;
}

VideoPlayer* VideoPlayer::Current() {
    return g_current;
}

bool VideoPlayer::PlayFullScreen(const std::filesystem::path& file, bool cancelOnTouch) {
    if (!std::filesystem::exists(file)) {
        Log::Info("video " + file.string() + " is not there; skipped");
        return false;
    }
    double length = 0.0;
    if (!Open(file, length)) {
        return false;
    }
    Log::Info("playing video " + file.string());
    playing_ = true;
    cancellable_ = cancelOnTouch;
    length_ = length;
    played_ = 0.0;
    engine_.SetSuspended(true);
    return true;
}

bool VideoPlayer::Open(const std::filesystem::path& file, double& length) {
    std::string error;
    const std::optional<double> duration = ReadMp4Duration(file, error);
    if (!duration) {
        Log::Warning("video " + file.string() + " cannot be played (" + error + "); skipped");
        return false;
    }
    length = *duration;
    return true;
}

bool VideoPlayer::Touch() {
    if (!playing_) {
        return false;
    }
    if (cancellable_) {
        Log::Info("video cancelled by a touch");
        Finish();
    }
    return true;
}

void VideoPlayer::BeginFrame() {
    if (!playing_) {
        return;
    }
    played_ += engine_.GetClock().UnscaledDelta();
    if (!Present(played_)) {
        Finish();
    }
}

bool VideoPlayer::Present(double played) {
    // The small margin absorbs rounding in the summed frame times: for a length of 2.0, a sum of
    // 1.9999995 already ends the video.
    return played < length_ - 1e-6;
}

void VideoPlayer::Finish() {
    playing_ = false;
    length_ = 0.0;
    played_ = 0.0;
    Close();
    engine_.SetSuspended(false);
}

}  // namespace platform
