// The UI objects of one advert on screen: a root canvas of its own in the running scene, holding a panel with
// texts, pictures and buttons, which the renderer draws like any other UI.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {

class Button;
class Canvas;
class Image;
class Scene;
class SceneObject;
class Text;

// Layout: "<root>/Panel/<part>". The objects belong to the scene they were built in and go with it; the
// owner builds a new AdScreen in the next scene (IsBuilt tells when). Destroying an AdScreen takes its
// objects off the screen at once. Main thread only.
class AdScreen {
public:
    static constexpr const char* kPanelName = "Panel";

    // Where an element sits in its parent. Its pivot is its anchor point, so an anchor of (1, 1) and an
    // offset of (-16, -16) put its top-right corner 16 pixels in from the parent's top-right corner.
    struct Place {
        Vec2 anchor{0.5f};  // fractions of the parent's rectangle, 0 = left or bottom
        Vec2 offset{0.0f};  // pixels from the anchor point
        Vec2 size{100.0f};  // pixels
        bool fill = false;  // spans the whole parent instead; the other fields are unused
    };

    // Builds the root canvas `rootName`, drawn at `sortOrder`, in `scene`, with a panel of `colour` at
    // `panel`. The panel catches the pointer: nothing below it is reached through it.
    AdScreen(Scene& scene, std::string rootName, int sortOrder, const Place& panel, const Vec4& colour);
    ~AdScreen();
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    // Parts of the panel; `name` is the part's object name. Later parts draw over earlier ones.
    Text& AddText(const std::string& name, std::string text, int fontSize, const Place& place,
                  const Vec4& colour = Vec4(1.0f));
    Image& AddPicture(const std::string& name, const Vec4& colour, const Place& place);
    // A button with a "Label" child showing `label`. `onClick` stops being called when this AdScreen goes,
    // even while its objects wait for the end of the frame to be destroyed.
    Button& AddButton(const std::string& name, std::string label, const Place& place,
                      std::function<void()> onClick);

    // The part of the panel called `name`, active or not; null when there is none or its scene has gone.
    SceneObject* Part(std::string_view name) const;
    // Null once the scene has gone.
    Canvas* GetCanvas() const { return canvas_.Get(); }
    // False once the objects have gone (with their scene, or destroyed by someone else).
    bool IsBuilt() const { return root_.IsAlive() && panel_.IsAlive(); }

private:
    SceneObject& AddPart(const std::string& name, const Place& place);

    Ref<SceneObject> root_;
    Ref<SceneObject> panel_;
    Ref<Canvas> canvas_;
    std::vector<ScopedConnection> clicks_;  // the buttons' listeners, cut when this goes
};

}  // namespace platform
