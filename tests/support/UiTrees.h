// Builders of UI trees with plain pixel rectangles, for the tests of the UI and of its drawing.
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

inline platform::SceneObject& AddCanvas(platform::Scene& scene, const std::string& name, int sortOrder = 0) {
    platform::SceneObject& object = scene.CreateObject(name);
    object.AddComponent<platform::RectTransform>();
    object.AddComponent<platform::Canvas>().sortOrder = sortOrder;
    return object;
}

// An element whose rectangle is `size` pixels with its bottom-left corner `position` pixels from its parent's
// bottom-left corner.
inline platform::SceneObject& AddElement(platform::Scene& scene, platform::SceneObject& parent,
                                         const std::string& name, platform::Vec2 position,
                                         platform::Vec2 size) {
    platform::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = platform::Vec2(0.0f);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

}  // namespace testing_support
