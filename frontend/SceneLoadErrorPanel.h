// A plain panel that names a scene which cannot load and why, with the way back when there is one.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

// Sits on the panel's own object, hidden until a load fails. Whoever shows it binds the back button's press.
class SceneLoadErrorPanel : public platform::Component {
public:
    platform::Ref<platform::Text> message;            // the scene that cannot load and the reason
    platform::Ref<platform::SceneObject> backButton;  // shown only when a way back exists

    // Shows the panel over everything else naming `sceneName` and `reason`; the back button only when
    // `canGoBack`.
    void Show(const std::string& sceneName, const std::string& reason, bool canGoBack);
    bool IsShowing() const;
};
