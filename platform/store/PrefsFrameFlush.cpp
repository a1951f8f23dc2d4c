// The end-of-frame flush of the process-wide store.
#include "platform/store/PrefsFrameFlush.h"

#include "platform/store/Prefs.h"

namespace platform {

PrefsFrameFlush::PrefsFrameFlush(Engine& engine) : engine_(engine) {
    engine_.AddSystem(*this);
}

PrefsFrameFlush::~PrefsFrameFlush() {
    engine_.RemoveSystem(*this);
}

void PrefsFrameFlush::EndFrame() {
    // The wait is counted in calls: after a failure in frame 10 the counter is 120, frames 11 to
    // 130 return here, and frame 131 tries again.
    if (frames_to_retry_ > 0) {
        --frames_to_retry_;
        return;
    }
    if (!Prefs::Flush()) {
        frames_to_retry_ = kFramesBetweenRetries;
    }
}

}  // namespace platform
