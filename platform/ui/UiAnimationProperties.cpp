/*
 * Connects named animation properties to fields of UI components. For each name, a binder looks up
 * the component on the target object and returns a writer and a reader that exchange values as
 * Vec4. Scalar properties use only x, and the remaining elements read as 0.
 */
#include "platform/ui/UiAnimationProperties.h"

#include "platform/animation/AnimationProperties.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// The binder of a property of component T: nothing on an object without one. The access holds the
// component weakly: one destroyed while a clip still drives it is skipped.
template <typename T>
AnimationProperties::Binder BinderOf(std::function<void(T&, const Vec4&)> set,
                                     std::function<Vec4(const T&)> get) {
    // The component is looked up once, when the property is bound; later writes and reads go to
    // that same component. An object without it yields nullopt instead of an access that does
    // nothing.
    return [set, get](SceneObject& target) -> std::optional<PropertyAccess> {
        Ref<T> component = target.GetComponent<T>();
        if (!component) {
            return std::nullopt;
        }
        return PropertyAccess{[component, set](const Vec4& value) {
                                  if (T* alive = component.Get()) {
                                      set(*alive, value);
                                  }
                              },
                              [component, get] { return component ? get(*component) : Vec4(0.0f); }};
    };
}

}  // namespace

void RegisterUiAnimationProperties() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    AnimationProperties::Register("color",
                                  BinderOf<Graphic>([](Graphic& g, const Vec4& v) { g.color = v; },
                                                    [](const Graphic& g) { return g.color; }),
                                  4);
    // Writes only the fourth element of the colour, so a clip can fade a graphic without touching
    // its red, green and blue.
    AnimationProperties::Register(
        "alpha", BinderOf<Graphic>([](Graphic& g, const Vec4& v) { g.color.w = v.x; },
                                   [](const Graphic& g) { return Vec4(g.color.w, 0, 0, 0); }));
    // Goes through SetFillAmount, the same setter that scene files and by-name calls use.
    AnimationProperties::Register(
        "fillAmount", BinderOf<Image>([](Image& i, const Vec4& v) { i.SetFillAmount(v.x); },
                                      [](const Image& i) { return Vec4(i.GetFillAmount(), 0, 0, 0); }));
    AnimationProperties::Register(
        "anchoredPosition",
        BinderOf<RectTransform>([](RectTransform& r, const Vec4& v) { r.anchoredPosition = Vec2(v.x, v.y); },
                                [](const RectTransform& r) { return Vec4(r.anchoredPosition, 0, 0); }),
        2);
}

}  // namespace platform
