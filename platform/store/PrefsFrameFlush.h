// Makes every value the game wrote during a frame durable at the end of that frame.
#pragma once

#include "platform/core/Engine.h"

namespace platform {

// The store's own flush: at the end of each frame in which a value changed, the process-wide store commits
// the changes in one transaction, so whatever the player saw take effect survives the game being killed a
// frame later. A flush that fails (another process holds the file's lock, the disk is full) keeps its
// changes pending; the next attempt waits a few frames so a lock held for long does not stall every frame.
//
// Joins the engine's frame when constructed and leaves it when destroyed; it must go before its engine.
class PrefsFrameFlush : public EngineSystem {
public:
    static constexpr int kFramesBetweenRetries = 120;  // about two seconds

    explicit PrefsFrameFlush(Engine& engine);
    ~PrefsFrameFlush() override;
    PrefsFrameFlush(const PrefsFrameFlush&) = delete;
    PrefsFrameFlush& operator=(const PrefsFrameFlush&) = delete;

    void EndFrame() override;

private:
    Engine& engine_;
    int frames_to_retry_ = 0;  // frames left before a failed flush is tried again
};

}  // namespace platform
