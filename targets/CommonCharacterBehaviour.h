// Base of both kinds of character, so the level script can alert every character without knowing its kind.
#pragma once

#include "platform/core/Component.h"

class CommonCharacterBehaviour : public platform::Component {
public:
    // Alerts the character; each kind overrides it. This body only leaves a diagnostic line.
    virtual void onAlert();
};
