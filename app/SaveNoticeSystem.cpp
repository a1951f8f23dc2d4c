// Putting the unsaved-progress notice over the scenes.
#include "app/SaveNoticeSystem.h"

#include <utility>

namespace app {

SaveNoticeSystem::SaveNoticeSystem(platform::Engine& engine, std::string reason)
    : engine_(engine), reason_(std::move(reason)) {
    engine_.AddSystem(*this);
}

SaveNoticeSystem::~SaveNoticeSystem() {
    engine_.RemoveSystem(*this);
}

void SaveNoticeSystem::SceneStarted(platform::Scene& scene) {
    // A notice whose time ran out in an earlier scene is not created again.
    if (reason_.empty() || seconds_left_ <= 0.0f) {
        return;
    }
    SaveNotice& notice = SaveNotice::ShowIn(scene, reason_);
    notice.secondsLeft = seconds_left_;
    shown_ = &notice;
}

void SaveNoticeSystem::SceneUnloading(platform::Scene& /*scene*/) {
    if (shown_) {
        // The remaining time is read back before the pointer is dropped, so a notice unloaded with
        // 1.5 s left starts the next scene with 1.5 s.
        seconds_left_ = shown_->secondsLeft;
        shown_ = nullptr;
    }
}

}  // namespace app
