// Shows the unsaved-progress notice over the scenes that start until it has been on screen for its time.
#pragma once

#include <string>

#include "frontend/SaveNotice.h"
#include "platform/core/Engine.h"

namespace app {

// The player is told once per run: the notice follows the scene changes (the first scene is a loading
// screen the player may be watching a video over) with the time it has left, until that is used up. Joins
// the engine's frame when constructed and leaves it when destroyed; it must go before its engine.
class SaveNoticeSystem : public platform::EngineSystem {
public:
    // `reason` is why progress is not saved; an empty one shows nothing.
    SaveNoticeSystem(platform::Engine& engine, std::string reason);
    ~SaveNoticeSystem() override;
    SaveNoticeSystem(const SaveNoticeSystem&) = delete;
    SaveNoticeSystem& operator=(const SaveNoticeSystem&) = delete;

    void SceneStarted(platform::Scene& scene) override;
    void SceneUnloading(platform::Scene& scene) override;

private:
    platform::Engine& engine_;
    std::string reason_;
    platform::Ref<SaveNotice> shown_;                 // the notice of the running scene, if any
    float seconds_left_ = SaveNotice::kShownSeconds;  // what the notice has left to be on screen
};

}  // namespace app
