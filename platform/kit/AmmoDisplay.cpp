/*
 * Writes the ammo counts and position into the label late in the frame, so it shows what was set
 * earlier in that frame.
 */
#include "platform/kit/AmmoDisplay.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

void AmmoDisplay::OnCreate() {
    if (!text) {
        text = GetSceneObject().GetComponent<Text>();
    }
}

void AmmoDisplay::OnLateFrame() {
    Text* label = text.Get();
    if (label == nullptr) {
        return;
    }
    const std::string spare = std::to_string(ammoCount2);
    label->text = showClipCount ? std::to_string(ammoCount1) + " / " + spare : spare;
    if (auto* rect = label->GetSceneObject().GetComponent<RectTransform>()) {
        // Equal anchors pin the label to one point, so it does not stretch with its parent.
        rect->anchorMin = rect->anchorMax = Vec2(horizontalOffset, verticalOffset);
    }
}

}  // namespace platform
