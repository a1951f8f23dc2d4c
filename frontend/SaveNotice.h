// A small notice over the screen that tells the player their progress is not being saved, and why.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Scene;
class Text;
}  // namespace platform

// Built in code rather than in a scene file: it must show over whatever scene runs, loading screen and
// levels included. A canvas of its own above every other holds a dark strip along the bottom edge with the
// message; a tap on the strip dismisses it. It blocks nothing else on screen.
class SaveNotice : public platform::Component {
public:
    static constexpr const char* kObjectName = "SaveNotice";
    static constexpr const char* kPrefix = "Progress will not be saved: ";

    std::string message;                  // the whole text shown
    platform::Ref<platform::Text> label;  // shows `message`
    std::function<void()> onDismissed;    // called once, when the player taps the notice

    // Puts the notice over `scene` with "Progress will not be saved: " and `reason`.
    static SaveNotice& ShowIn(platform::Scene& scene, const std::string& reason);

    // The strip's tap: hides the notice and reports it.
    void Dismiss();
};
