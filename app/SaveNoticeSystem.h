// Shows the unsaved-progress notice over each scene that starts, until the player has dismissed it once.
#pragma once

#include <string>

#include "platform/core/Engine.h"

namespace app {

// The player is told once per run: the notice follows the scene changes (the first scene is a loading
// screen the player may not read) until a tap dismisses it. Joins the engine's frame when constructed and
// leaves it when destroyed; it must go before its engine.
class SaveNoticeSystem : public platform::EngineSystem {
public:
    // `reason` is why progress is not saved; an empty one shows nothing.
    SaveNoticeSystem(platform::Engine& engine, std::string reason);
    ~SaveNoticeSystem() override;
    SaveNoticeSystem(const SaveNoticeSystem&) = delete;
    SaveNoticeSystem& operator=(const SaveNoticeSystem&) = delete;

    void SceneStarted(platform::Scene& scene) override;

private:
    platform::Engine& engine_;
    std::string reason_;
    bool dismissed_ = false;
};

}  // namespace app
