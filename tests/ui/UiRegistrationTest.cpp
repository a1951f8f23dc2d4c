/*
 * Checks that UI components can be created, configured and operated by name through the type
 * registry, the way scene data reaches them. The fixture registers the types before each test
 * body, and the tests then look up types, fields and operations and compare the effect on real
 * components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "tests/support/OneFieldLoad.h"
#include "tests/ui/UiFixture.h"

namespace platform {
namespace {

class UiRegistrationTest : public UiFixture {
protected:
    // Runs once per test in the same process, so registering the types again must be harmless.
    UiRegistrationTest() { RegisterUiComponents(); }

    // Sets `field` of `component` as a scene file would.
    void SetField(Component& component, std::string_view field, const nlohmann::json& value) {
        // The lookup starts from the component's runtime type, so fields inherited from a base are
        // found too. Finish comes after the read to complete the load. A failed ASSERT returns
        // from this helper only; the calling test carries on.
        const ComponentField* found = TypeRegistry::Get().TypeOf(component)->FindField(field);
        ASSERT_NE(found, nullptr) << field;
        OneFieldLoad load;
        FieldSite site{component.GetSceneObject(), load};
        std::string error;
        ASSERT_TRUE(found->read(component, value, site, error)) << error;
        ASSERT_TRUE(load.Finish(error)) << error;
    }
};

TEST_F(UiRegistrationTest, SceneFilesCanMakeEveryControlButNotTheBases) {
    for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "Button", "Slider", "ScrollStrip"}) {
        const ComponentType* type = TypeRegistry::Get().Find(std::string_view(name));
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->create) << name;
    }
    // The bases are registered, so Find returns an entry, but its create function is empty and no
    // scene can instantiate them.
    EXPECT_FALSE(TypeRegistry::Get().Find(std::string_view("Graphic"))->create);
    EXPECT_FALSE(TypeRegistry::Get().Find(std::string_view("Selectable"))->create);
}

TEST_F(UiRegistrationTest, FieldsOfTheBasesAreSetOnDerivedTypesAndPropertiesKeepTheirRules) {
    SceneObject& canvas = AddCanvas();
    Text& label = AddElement(canvas, "Label", {0, 0}, {10, 10}).AddComponent<Text>();
    SetField(label, "color", {1.0, 0.5, 0.25, 1.0});
    // Enum fields are read as their number; 4 is MiddleCenter.
    SetField(label, "alignment", 4);
    EXPECT_EQ(label.color, Vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(label.alignment, Text::Alignment::MiddleCenter);

    Slider& slider = AddElement(canvas, "Slider", {0, 0}, {10, 10}).AddComponent<Slider>();
    int changes = 0;
    slider.onValueChanged.AddListener([&] { ++changes; });
    // The slider's upper limit is still 1 at this point. The 6 must be stored unclamped and
    // limited when read, otherwise it would have become 1 before maxValue raised the limit to 10.
    SetField(slider, "value", 6.0);  // before its limit, as an alphabetical file would have it
    SetField(slider, "maxValue", 10.0);
    SetField(slider, "interactable", false);
    EXPECT_FLOAT_EQ(slider.GetValue(), 6.0f);
    EXPECT_FALSE(slider.interactable);
    EXPECT_EQ(changes, 0) << "loading calls no listener";
}

TEST_F(UiRegistrationTest, OperationsAreCallableByName) {
    SceneObject& canvas = AddCanvas();
    Button& button = AddImage(canvas, "Play", {0, 0}, {10, 10}).AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Slider& slider = AddElement(canvas, "Slider", {0, 0}, {10, 10}).AddComponent<Slider>();

    const TypeRegistry& registry = TypeRegistry::Get();
    // Call takes a component and a loosely typed argument: none for Click, a bool or a float for
    // the others. Its result reports whether the call was made, and the checks below confirm the
    // effect.
    EXPECT_TRUE(registry.FindOperation(button, "Click")->Call(button, {}));
    EXPECT_TRUE(registry.FindOperation(button, "SetInteractable")->Call(button, false));
    EXPECT_TRUE(registry.FindOperation(slider, "SetValue")->Call(slider, 0.5f));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.interactable);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.5f);
}

}  // namespace
}  // namespace platform
