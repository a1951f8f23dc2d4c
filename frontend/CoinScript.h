// The more-coins dialog, which offers coins for a rewarded video.
#pragma once

#include "platform/core/Component.h"

// Sits on the dialog's own object; the offer's button is bound to the advertising helper in the scene.
class CoinScript : public platform::Component {
public:
    // The close button: the click effect, then the dialog hides.
    void CrossButtonClicked();
};
