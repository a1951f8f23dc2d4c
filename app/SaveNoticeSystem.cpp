// Putting the unsaved-progress notice over the scenes.
#include "app/SaveNoticeSystem.h"

#include <utility>

#include "frontend/SaveNotice.h"

namespace app {

SaveNoticeSystem::SaveNoticeSystem(platform::Engine& engine, std::string reason)
    : engine_(engine), reason_(std::move(reason)) {
    engine_.AddSystem(*this);
}

SaveNoticeSystem::~SaveNoticeSystem() {
    engine_.RemoveSystem(*this);
}

void SaveNoticeSystem::SceneStarted(platform::Scene& scene) {
    if (reason_.empty() || dismissed_) {
        return;
    }
    SaveNotice::ShowIn(scene, reason_).onDismissed = [this] { dismissed_ = true; };
}

}  // namespace app
