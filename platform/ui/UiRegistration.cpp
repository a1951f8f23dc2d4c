/*
 * Describes the UI components to the type registry, so that scene files can fill in their members
 * and listeners can call their operations by name. Layout types come first, then graphics, then
 * controls, and each base is registered ahead of the types that name it as their base. Field
 * entries bind a member directly, while Property entries go through a getter and a setter.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

void RegisterLayout(TypeRegistry& registry) {
    registry.Register<Canvas>("Canvas")
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceSize", &Canvas::referenceSize);
    // The strings are the names used in scene files, so a C++ member can be renamed freely, but
    // changing its string breaks the files that use it.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("fitAspect", &RectTransform::fitAspect);
}

// Image and Text name Graphic as their base, so color and raycastTarget are listed once. The fill
// amount appears both as a property, for stored values, and as an operation, for calls by name.
void RegisterGraphics(TypeRegistry& registry) {
    registry.Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    registry.Register<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Operation("SetFillAmount", &Image::SetFillAmount);
    registry.Register<Text, Graphic>("Text")
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Operation("SetText", &Text::SetText);
}

// Slider's stored value is bound to SetValueWithoutNotify, so loading a scene calls no listeners,
// while the SetValue operation does notify. The direction, limits and rounding use their setters,
// which also refresh the fill and the handle.
void RegisterControls(TypeRegistry& registry) {
    registry.Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Operation("SetInteractable", &Selectable::SetInteractable);
    registry.Register<Button, Selectable>("Button")
        .Field("onClick", &Button::onClick)
        .Field("onPress", &Button::onPress)
        .Field("onRelease", &Button::onRelease)
        .Operation("Click", &Button::Click);
    // The value is read clamped and the limits call no listeners, so a file may set these in any order.
    registry.Register<Slider, Selectable>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property("direction", &Slider::GetDirection, &Slider::SetDirection)
        .Property("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::IsWholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::GetValue, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
    registry.Register<ScrollStrip>("ScrollStrip").Field("content", &ScrollStrip::content);
}

}  // namespace

void RegisterUiComponents() {
    TypeRegistry& registry = TypeRegistry::Get();
    RegisterLayout(registry);
    RegisterGraphics(registry);
    RegisterControls(registry);
}

}  // namespace platform
