// The about page: links to the maker's pages and the privacy policy, more games, and the way back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Sits on the page's own object.
class AboutUS : public platform::Component {
public:
    using AUButtonClick = void(int index);
    // NOTE: class-wide by design: the screen manager routes the page's buttons by index (0 more games,
    // 1 back) and subscribes while it is enabled.
    static platform::Event<AUButtonClick> onAUbuttonclick;

    // Raises onAUbuttonclick; nothing happens while no one listens.
    void buttonClick(int index);
    // The click effect, then the configured link `index` opens: 0 to 3 the maker's four social pages,
    // 4 the privacy policy; any other index opens nothing.
    void btnAction(int index);
    // Shows or hides the page. The main menu's about button and the page's back button are bound to it:
    // the screen manager leaves the page itself alone.
    void SetActive(bool active);
};
