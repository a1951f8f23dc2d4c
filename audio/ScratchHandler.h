// Starts and stops the scratch effect from scene events.
#pragma once

#include "platform/core/Component.h"

class ScratchHandler : public platform::Component {
public:
    void PlayScratchSound();
    void StopScratchSound();
};
