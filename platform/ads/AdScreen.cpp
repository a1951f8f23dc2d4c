/*
 * Builds an advert's screen from scene objects: a root with a canvas, one panel below it, and
 * texts, pictures and buttons on the panel. The constructor makes root and panel, and the Add
 * methods share AddPart, which creates a child of the panel and lays it out. The scene owns the
 * objects while this class keeps references to them, so the destructor and Part check whether they
 * still exist. Destroying the AdScreen closes the advert.
 */
#include "platform/ads/AdScreen.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr Vec4 kButtonColour{0.22f, 0.24f, 0.28f, 1.0f};

// A filling rect spans its parent with no margin. Otherwise one point serves as both anchors and
// the pivot, so the offset runs from that point of the parent to the same point of the rect:
// anchor {1, 1} with offset {-10, -10} puts the corner 10 units inside the parent's.
void Lay(RectTransform& rect, const AdScreen::Place& place) {
    if (place.fill) {
        rect.anchorMin = Vec2(0.0f);
        rect.anchorMax = Vec2(1.0f);
        rect.pivot = Vec2(0.5f);
        rect.sizeDelta = Vec2(0.0f);
        rect.anchoredPosition = Vec2(0.0f);
        return;
    }
    rect.anchorMin = rect.anchorMax = rect.pivot = place.anchor;
    rect.anchoredPosition = place.offset;
    rect.sizeDelta = place.size;
}

}  // namespace

AdScreen::AdScreen(Scene& scene, std::string rootName, int sortOrder, const Place& panel,
                   const Vec4& colour) {
    SceneObject& root = scene.CreateObject(std::move(rootName));
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.referenceSize = Screen::DefaultSize();
    SceneObject& panelObject = scene.CreateObject(kPanelName, &root.GetTransform());
    Lay(panelObject.AddComponent<RectTransform>(), panel);
    panelObject.AddComponent<Image>().color = colour;
    root_ = &root;
    panel_ = &panelObject;
    canvas_ = &canvas;
}

AdScreen::~AdScreen() {
    // Comes before the check below, so the click listeners are dropped even if the scene has
    // already destroyed the root.
    clicks_.clear();
    SceneObject* root = root_.Get();
    if (root == nullptr) {
        return;
    }
    // Destruction waits for the end of the frame; until then the objects must neither draw nor take input,
    // and the root gives up its name so that a new advert's paths find the new objects, not these.
    root->SetName(root->GetName() + " (closed)");
    // Switching off the root takes the panel and its parts with it, as they are all below it.
    root->SetActive(false);
    root->GetScene().Destroy(*root);
}

SceneObject& AdScreen::AddPart(const std::string& name, const Place& place) {
    // The panel must still exist here, so parts can be added only while the scene keeps it.
    SceneObject& panel = *panel_.Get();
    SceneObject& part = panel.GetScene().CreateObject(name, &panel.GetTransform());
    Lay(part.AddComponent<RectTransform>(), place);
    return part;
}

Text& AdScreen::AddText(const std::string& name, std::string text, int fontSize, const Place& place,
                        const Vec4& colour) {
    Text& label = AddPart(name, place).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = Text::Alignment::MiddleCenter;
    label.color = colour;
    // The label must not catch clicks meant for what lies under it.
    label.raycastTarget = false;
    return label;
}

Image& AdScreen::AddPicture(const std::string& name, const Vec4& colour, const Place& place) {
    Image& picture = AddPart(name, place).AddComponent<Image>();
    picture.color = colour;
    return picture;
}

Button& AdScreen::AddButton(const std::string& name, std::string label, const Place& place,
                            std::function<void()> onClick) {
    SceneObject& part = AddPart(name, place);
    // The picture is the button's visible face and the area that takes the click, since the label
    // above it lets clicks through.
    part.AddComponent<Image>().color = kButtonColour;
    Button& button = part.AddComponent<Button>();
    clicks_.emplace_back(button.onClick.AddListener(std::move(onClick)));

    // The label is a child of the button and fills it, so it follows the button's place and size.
    SceneObject& labelObject = part.GetScene().CreateObject("Label", &part.GetTransform());
    Lay(labelObject.AddComponent<RectTransform>(), Place{.fill = true});
    Text& text = labelObject.AddComponent<Text>();
    text.text = std::move(label);
    // Half the button's height, with the fraction dropped: a height of 45 gives size 22. The place
    // therefore needs a real height.
    text.fontSize = static_cast<int>(place.size.y * 0.5f);
    text.alignment = Text::Alignment::MiddleCenter;
    text.raycastTarget = false;
    return button;
}

SceneObject* AdScreen::Part(std::string_view name) const {
    // Gives null both when the panel is gone and when no part has that name, so callers must test
    // the result.
    const SceneObject* panel = panel_.Get();
    if (panel == nullptr) {
        return nullptr;
    }
    Transform* part = panel->GetTransform().Find(name);
    return part != nullptr ? &part->GetSceneObject() : nullptr;
}

}  // namespace platform
