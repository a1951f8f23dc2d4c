/*
 * Ties the device's render lock to an object's lifetime. A null device skips both lock and unlock,
 * and the mixer is reached only through operator->.
 */
#include "platform/audio/LockedMixer.h"

#include <cassert>

#include "platform/audio/AudioDevice.h"

namespace platform {

LockedMixer::LockedMixer(AudioDevice* device) : device_(device) {
    if (device_ != nullptr) {
        device_->LockRendering();
    }
}

LockedMixer::~LockedMixer() {
    if (device_ != nullptr) {
        device_->UnlockRendering();
    }
}

Mixer* LockedMixer::operator->() const {
    assert(device_ != nullptr && "an empty LockedMixer has no mixer: test it first");
    return &device_->GetMixer();
}

}  // namespace platform
