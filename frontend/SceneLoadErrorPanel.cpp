/*
 * Fills in and opens the panel that names a scene that failed to load, with a back button only
 * when the caller has somewhere to return to.
 */
#include "frontend/SceneLoadErrorPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void SceneLoadErrorPanel::Show(const std::string& sceneName, const std::string& reason, bool canGoBack) {
    if (message) {
        message->SetText("The scene '" + sceneName + "' cannot load:\n" + reason);
    }
    if (backButton) {
        backButton->SetActive(canGoBack);
    }
    GetSceneObject().SetActive(true);
}

bool SceneLoadErrorPanel::IsShowing() const {
    return GetSceneObject().IsActiveInHierarchy();
}
