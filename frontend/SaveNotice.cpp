// The unsaved-progress notice: its little tree and its time on screen.
#include "frontend/SaveNotice.h"

#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kSortOrder = 30000;  // over every canvas a scene has, adverts' own included
constexpr float kStripHeight = 64.0f;
constexpr float kMargin = 12.0f;
constexpr int kFontSize = 20;
const platform::Vec4 kStripColour{0.08f, 0.08f, 0.1f, 0.85f};
const platform::Vec4 kTextColour{1.0f, 0.85f, 0.4f, 1.0f};

// Stretches `rect` across its parent's width at the bottom, `inset` pixels in from each side.
void AlongTheBottom(platform::RectTransform& rect, float height, float inset) {
    // Both anchors sit on the parent's bottom edge, one at each corner, so the width follows the
    // parent while the height stays fixed.
    rect.anchorMin = platform::Vec2(0.0f, 0.0f);
    rect.anchorMax = platform::Vec2(1.0f, 0.0f);
    rect.pivot = platform::Vec2(0.5f, 0.0f);
    // The size is relative to the anchored width: with an inset of 12 the strip is 24 narrower
    // than its parent, which leaves 12 on each side. The position below lifts it by the same
    // amount.
    rect.sizeDelta = platform::Vec2(-2.0f * inset, height);
    rect.anchoredPosition = platform::Vec2(0.0f, inset);
}

void FillParent(platform::RectTransform& rect) {
    rect.anchorMin = platform::Vec2(0.0f);
    rect.anchorMax = platform::Vec2(1.0f);
    rect.sizeDelta = platform::Vec2(0.0f);
}

}  // namespace

// Builds a new three-level tree in the scene at each call: the canvas root with this component,
// the strip, and the text inside it. The caller gets a reference to a component that lives on the
// scene's object, and an earlier notice is not looked for or replaced.
SaveNotice& SaveNotice::ShowIn(platform::Scene& scene, const std::string& reason) {
    platform::SceneObject& root = scene.CreateObject(kObjectName);
    root.AddComponent<platform::RectTransform>();
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.sortOrder = kSortOrder;
    canvas.referenceSize = platform::Screen::DefaultSize();
    SaveNotice& notice = root.AddComponent<SaveNotice>();
    notice.message = kPrefix + reason;

    platform::SceneObject& strip = scene.CreateObject("Strip", &root.GetTransform());
    AlongTheBottom(strip.AddComponent<platform::RectTransform>(), kStripHeight, kMargin);
    platform::Image& backing = strip.AddComponent<platform::Image>();
    backing.color = kStripColour;
    // The strip and the text both have to opt out, since either one alone would still catch the
    // pointer.
    backing.raycastTarget = false;

    platform::SceneObject& text = scene.CreateObject("Message", &strip.GetTransform());
    FillParent(text.AddComponent<platform::RectTransform>());
    platform::Text& label = text.AddComponent<platform::Text>();
    label.text = notice.message;
    label.fontSize = kFontSize;
    label.alignment = platform::Text::Alignment::MiddleCenter;
    label.color = kTextColour;
    label.raycastTarget = false;
    notice.label = &label;
    return notice;
}

void SaveNotice::OnFrame() {
    secondsLeft -= platform::Time::UnscaledDelta();
    if (IsDone()) {
        // The object is hidden and not destroyed here, so IsDone can still be asked afterwards.
        GetSceneObject().SetActive(false);
    }
}
