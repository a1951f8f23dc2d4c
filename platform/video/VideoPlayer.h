// Full-screen video playback: the game is suspended until the video ends or a touch cancels it.
#pragma once

#include <filesystem>

#include "platform/core/Engine.h"

namespace platform {

// Joins the engine's frame. Headless, a present file counts as played for its length on the real-time clock
// (the length comes from the file's header); the desktop's FfmpegVideoPlayer decodes the pictures instead,
// with the same contract.
class VideoPlayer : public EngineSystem {
public:
    // Becomes the process's player (Current()) until destroyed; must be destroyed before its engine.
    explicit VideoPlayer(Engine& engine);
    ~VideoPlayer() override;
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // The running player, or null (tools and tests of other modules): playing then does nothing.
    static VideoPlayer* Current();

    // Plays `file` full screen on black and suspends the engine meanwhile. An absent or unreadable file is
    // skipped with a log line and false: nothing is suspended.
    bool PlayFullScreen(const std::filesystem::path& file, bool cancelOnTouch);
    bool IsPlaying() const { return playing_; }
    // A touch: ends a video played with cancelOnTouch at once. Answers whether a video was playing: a touch
    // meanwhile reaches nothing else, cancelled or not.
    bool Touch();

    void BeginFrame() override;

protected:
    // Opens the video and answers its length in seconds; false (logged) when it cannot be played.
    virtual bool Open(const std::filesystem::path& file, double& length);
    // Once per engine frame while the video plays, with the real seconds played so far (this frame
    // included); answers whether the video goes on. Headless it goes on until `played` reaches the length.
    virtual bool Present(double played);
    // The video stopped (it ended, or a touch cancelled it): release what Open took.
    virtual void Close() {}

private:
    void Finish();

    Engine& engine_;
    bool playing_ = false;
    bool cancellable_ = false;
    double length_ = 0.0;  // seconds, as Open answered
    double played_ = 0.0;  // real seconds since the video started
};

}  // namespace platform
