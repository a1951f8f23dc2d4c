// A small notice over the screen that tells the player their progress is not being saved, and why.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Scene;
class Text;
}  // namespace platform

// Built in code rather than in a scene file: it must show over whatever scene runs, loading screen and
// levels included. A canvas of its own above every other holds a dark strip along the bottom edge with the
// message. It catches no pointer, so it blocks nothing on screen, and it goes by itself once it has been on
// screen for its time (real time: a paused game or a playing video does not use it up).
class SaveNotice : public platform::Component {
public:
    static constexpr const char* kObjectName = "SaveNotice";
    static constexpr const char* kPrefix = "Progress will not be saved: ";
    static constexpr float kShownSeconds = 12.0f;

    std::string message;                  // the whole text shown
    platform::Ref<platform::Text> label;  // shows `message`
    float secondsLeft = kShownSeconds;    // on screen before it goes

    // Puts the notice over `scene` with "Progress will not be saved: " and `reason`.
    static SaveNotice& ShowIn(platform::Scene& scene, const std::string& reason);

    bool IsDone() const { return secondsLeft <= 0.0f; }

protected:
    void OnFrame() override;
};
