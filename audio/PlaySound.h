// Plays the dialog-box and stamp effects from scene events.
#pragma once

#include "platform/core/Component.h"

class PlaySound : public platform::Component {
public:
    void PlayLevelSound();  // the dialog-box effect
    void PlayStampSound();
};
