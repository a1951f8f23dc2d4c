// The process-wide advertising service that the game's entry points call.
#pragma once

#include <memory>

#include "platform/ads/AdService.h"

namespace platform {

// NOTE: one of the few process-wide singletons. The advertising service exists once per process, like the
// outside service it stands for, and the game reaches it from static entry points that have no object to hold
// it. Main thread only.
class Ads {
public:
    // The service in use; a HeadlessAdService configured from AdConfig::DefaultFile() until Use is called.
    static AdService& Get();
    // Replaces the service. Call it at start-up, before anyone subscribes: subscriptions to the completed
    // event of the replaced service end with it.
    static void Use(std::unique_ptr<AdService> service);
};

}  // namespace platform
