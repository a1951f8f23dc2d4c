// The rating prompt that the main menu opens every third showing until the player rates or declines for good.
#pragma once

#include "platform/core/Component.h"

// Sits on the prompt's own object. Each button plays the click effect first and closes the prompt last.
class RateUs : public platform::Component {
public:
    // Stores "RateUs" = 1 (never ask again) and opens the rating page.
    void RateUsClicked();
    // Leaves the counter running: the prompt comes back three showings later.
    void NotNowClicked();
    // Stores "RateUs" = 1 without opening anything.
    void NeverClicked();

private:
    void Close();
};
