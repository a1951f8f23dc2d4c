// The Animation component as scene files and bindings see it: its registered fields and operations.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/animation/AnimationFixture.h"
#include "tests/support/OneFieldLoad.h"

namespace platform {
namespace {

// Builds a second animated object, "Gate", through the registry instead of AddComponent, so the
// tests go through the registered fields and operations as a scene load would.
class RegisteredAnimationTest : public AnimationFixture {
protected:
    // The base constructor has already registered the type, so the lookup finds it; the reference
    // points into the registry.
    RegisteredAnimationTest() : type_(*TypeRegistry::Get().Find("Animation")) {
        object_ = &scene().CreateObject("Gate");
        scene().CreateObject("Hinge", &object_->GetTransform());
        std::unique_ptr<Component> made = type_.create();
        made->SetEnabled(false);  // as a scene load does: fields first, then enabling
        // The object takes ownership and the pointer kept here merely observes. The cast holds
        // because the type found as "Animation" creates that component.
        animation_on_gate_ = static_cast<Animation*>(&object_->AttachComponent(std::move(made)));
    }

    // Sets `field` as a scene file would; the reader's error, empty when it accepted the value.
    std::string SetField(const char* field, const nlohmann::json& value) {
        OneFieldLoad context;
        FieldSite site{*object_, context};
        std::string error;
        EXPECT_NE(type_.FindField(field), nullptr) << field;
        // The name must be a registered field, as the lookup is dereferenced. Finish runs only
        // after the reader has accepted the value, and is handed the same error text.
        if (type_.FindField(field)->read(*animation_on_gate_, value, site, error)) {
            context.Finish(error);
        }
        return error;
    }

    const ComponentType& type_;
    SceneObject* object_ = nullptr;
    Animation* animation_on_gate_ = nullptr;
};

TEST_F(RegisteredAnimationTest, SceneFieldsLoadTheClipsAndReadBackAsWritten) {
    // A clip that cannot be loaded does not make the field fail. Its name stays in the list and is
    // written back, but it gets no state.
    EXPECT_EQ(SetField("clips", {"Door", "Missing"}), "");
    EXPECT_EQ(SetField("clip", "Door"), "");
    EXPECT_EQ(SetField("playAutomatically", true), "");
    EXPECT_EQ(type_.FindField("clips")->write(*animation_on_gate_), nlohmann::json({"Door", "Missing"}));
    EXPECT_EQ(type_.FindField("clip")->write(*animation_on_gate_), "Door");
    EXPECT_NE(animation_on_gate_->GetState("Door"), nullptr);
    EXPECT_EQ(animation_on_gate_->GetState("Missing"), nullptr);

    // Enabling comes last, once the clips, the default name and the automatic flag are set, and
    // starts the default clip.
    animation_on_gate_->SetEnabled(true);
    EXPECT_TRUE(animation_on_gate_->IsPlaying("Door"));
}

TEST_F(RegisteredAnimationTest, ADefaultClipOutsideTheListIsLoadedToo) {
    EXPECT_EQ(SetField("clip", "Door"), "");
    // The empty list comes after the default name and must not take the default clip away with it.
    EXPECT_EQ(SetField("clips", nlohmann::json::array()), "");
    EXPECT_NE(animation_on_gate_->GetState("Door"), nullptr);
}

TEST_F(RegisteredAnimationTest, AClipListOfOtherThanNamesIsRefused) {
    EXPECT_EQ(SetField("clips", "Door"), "expects a list of clip names, got a text");
    // Elements are counted from 0, so the number after "Door" is element 1; one bad element
    // refuses the list.
    EXPECT_EQ(SetField("clips", {"Door", 3}), "element 1: expects a clip name, got a whole number");
    EXPECT_EQ(SetField("clips", {""}), "element 0: expects a clip name, got an empty text");
}

TEST_F(RegisteredAnimationTest, BindingsPlayAndStopClipsByName) {
    SetField("clips", {"Door"});
    // Switched off so that enabling starts nothing and the Play message alone accounts for the
    // clip playing.
    SetField("playAutomatically", false);
    animation_on_gate_->SetEnabled(true);
    // SendMessage returns how many receivers took the message, here the one Animation on the
    // object.
    EXPECT_EQ(object_->SendMessage("Play", std::string("Door")), 1);
    EXPECT_TRUE(animation_on_gate_->IsPlaying("Door"));
    EXPECT_EQ(object_->SendMessage("Stop"), 1);
    EXPECT_FALSE(animation_on_gate_->IsPlaying());

    SetField("clip", "Door");
    object_->SendMessage("Play", std::string());  // an empty name plays the default clip
    EXPECT_TRUE(animation_on_gate_->IsPlaying("Door"));
    // Half a second moves the clip off its start, so the exact 0 below can come only from the
    // rewind.
    engine_.StepFrames(30);
    object_->SendMessage("Rewind");
    EXPECT_EQ(animation_on_gate_->GetState("Door")->GetTime(), 0.0f);
}

}  // namespace
}  // namespace platform
