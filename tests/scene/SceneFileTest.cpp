// Scene files read into scenes: the object tree, every field kind, references and the scene manager's source.
#include <gtest/gtest.h>

#include "platform/scene/SceneDescription.h"
#include "tests/scene/SceneFileFixture.h"

namespace platform {
namespace {

using Strings = std::vector<std::string>;

// Loads fixture scenes and compares the resulting objects with the values expected from their
// files. Most tests go through LoadScene(), which makes the scene current, and then look objects
// and components up by path. "Tree" serves the checks of hierarchy, poses and start order,
// "Fields" those of field values, references, listeners and write-back, and "Switch" that of
// disabled components. The last two tests cover which names the scene manager accepts and loading
// straight into a scene it does not run.
class SceneFileTest : public SceneFileFixture {};

// Allows an absolute error of 0.0001 per axis, so rounding in a pose does not fail the test;
// separate checks show which axis is off.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Play is active itself but sits under the inactive Menu, so its "active" is true and its
// "activeInHierarchy" false.
TEST_F(SceneFileTest, TreeCarriesPosesTagsLayersAndActiveFlags) {
    LoadScene("Tree");
    const nlohmann::json tree = DescribeTree(scene());
    const nlohmann::json expected = nlohmann::json::parse(R"([
      {"path": "Canvas", "active": true, "activeInHierarchy": true, "tag": "MainCanvas", "layer": 5,
       "components": ["Probe", "Receiver", "Probe"]},
      {"path": "Canvas/Menu", "active": false, "activeInHierarchy": false, "tag": "Untagged", "layer": 0,
       "components": []},
      {"path": "Canvas/Menu/Play", "active": true, "activeInHierarchy": false, "tag": "TAG_BTN_MMPLAY",
       "layer": 31, "components": []},
      {"path": "Canvas/Footer", "active": true, "activeInHierarchy": true, "tag": "Untagged", "layer": 0,
       "components": ["Probe"]},
      {"path": "Light", "active": false, "activeInHierarchy": false, "tag": "Untagged", "layer": 0,
       "components": ["Probe"]}
    ])");
    // The order of keys within an object does not matter here, but the order of list entries does,
    // so this also fixes the order of objects and components.
    EXPECT_EQ(tree, expected) << tree.dump(2);

    const Transform& canvas = At("Canvas").GetTransform();
    ExpectNear(canvas.GetLocalPosition(), Vec3(1, 2, 3));
    ExpectNear(canvas.GetLocalEulerAngles(), Vec3(0, 90, 0));
    ExpectNear(canvas.GetLocalScale(), Vec3(2, 2, 2));
    // Footer keeps a local scale of 1 under a Canvas scaled by 2: the parent's scale must not leak
    // into the local value.
    ExpectNear(At("Canvas/Footer").GetTransform().GetLocalScale(), Vec3(1, 1, 1));
}

TEST_F(SceneFileTest, ComponentsAttachAndStartInFileOrder) {
    LoadScene("Tree");
    const auto& components = At("Canvas").GetAllComponents();
    // Ends the test on a wrong size, before the indexing below could go out of range.
    ASSERT_EQ(components.size(), 3u);
    // The reference form of dynamic_cast throws on a wrong type, while the pointer form used for
    // the Receiver gives null.
    EXPECT_EQ(dynamic_cast<Probe&>(*components[0]).label, "first");
    EXPECT_NE(dynamic_cast<Receiver*>(components[1].get()), nullptr);
    EXPECT_EQ(dynamic_cast<Probe&>(*components[2]).label, "second");
    // Each probe is created and enabled before the next one is created. The Receiver between
    // "first" and "second" writes nothing to this log, and "third" belongs to Canvas/Footer.
    EXPECT_EQ(Probe::Log(), (Strings{"first.create buddy=none", "first.enable", "second.create buddy=none",
                                     "second.enable", "third.create buddy=none", "third.enable"}))
        << "the inactive Light is not started";
}

TEST_F(SceneFileTest, EveryFieldKindIsRead) {
    LoadScene("Fields");
    const Gadget& g = Get<Gadget>("Rig");
    EXPECT_TRUE(g.flag);
    EXPECT_EQ(g.count, -3);
    EXPECT_FLOAT_EQ(g.speed, 2.5f);
    EXPECT_EQ(g.label, "hello");
    EXPECT_EQ(g.offset, Vec2(1, 2));
    EXPECT_EQ(g.aim, Vec3(1, 2, 3));
    EXPECT_EQ(g.tint, Vec4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(g.mood, Mood::Sleepy);
    EXPECT_EQ(g.flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(g.counts, (std::vector<int>{1, 2, 3}));
    // Exact comparison works for these floats because 0.5 and 4 have exact binary forms.
    EXPECT_EQ(g.speeds, (std::vector<float>{0.5f, 4.0f}));
    EXPECT_EQ(g.labels, (Strings{"a", "b"}));
    EXPECT_EQ(g.offsets, (std::vector<Vec2>{{0, 1}, {2, 3}}));
    EXPECT_EQ(g.aims, (std::vector<Vec3>{{1, 1, 1}}));
    EXPECT_EQ(g.tints, (std::vector<Vec4>{{1, 0, 0, 1}}));
    EXPECT_EQ(g.moods, (std::vector<Mood>{Mood::Calm, Mood::Sleepy}));
}

TEST_F(SceneFileTest, ReferencesResolveForwardRelativeAndToInactiveObjects) {
    LoadScene("Fields");
    const Gadget& rig = Get<Gadget>("Rig");
    // The target comes later in the file than the field, so references can only be resolved once
    // the objects they name exist. Comparing addresses proves it is that very object, not an equal
    // one.
    EXPECT_EQ(rig.target.Get(), &At("Later/Deep")) << "declared after the field";
    EXPECT_EQ(rig.anchor.Get(), &At("Rig/Arm").GetTransform());
    EXPECT_EQ(rig.receiver.Get(), &Get<Receiver>("Later")) << "'../' from a root reaches the other roots";
    ASSERT_EQ(rig.targets.size(), 3u);
    EXPECT_EQ(rig.targets[0].Get(), &At("Rig/Arm"));
    EXPECT_EQ(rig.targets[1].Get(), &At("Rig/Arm/Hand"));
    EXPECT_EQ(rig.targets[2].Get(), &At("Later/Hidden"));
    ASSERT_EQ(rig.anchors.size(), 1u);
    EXPECT_EQ(rig.anchors[0].Get(), &At("Rig").GetTransform());
    ASSERT_EQ(rig.receivers.size(), 2u);
    EXPECT_EQ(rig.receivers[0].Get(), &Get<Receiver>("Later"));
    // Looked up as FancyReceiver but held in a Ref<Receiver>, which relies on the base type given
    // at registration.
    EXPECT_EQ(rig.receivers[1].Get(), At("Later/Deep").GetComponent<FancyReceiver>())
        << "a derived type fits";

    const Gadget& hand = Get<Gadget>("Rig/Arm/Hand");
    EXPECT_EQ(hand.target.Get(), &At("Rig"));
    EXPECT_EQ(hand.anchor.Get(), &At("Later/Deep").GetTransform());
}

TEST_F(SceneFileTest, ListenersCallTheirOperationsWithEachArgumentKind) {
    LoadScene("Fields");
    Get<Gadget>("Rig").onClick.Invoke();
    // One Receiver gets all eight calls, in listener order. The last two lines show the paths of
    // the objects passed as arguments, not of the receiver.
    EXPECT_EQ(Get<Receiver>("Later").calls,
              (Strings{"ping", "bool:true", "int:7", "float:1.500000", "float:2.000000", "text:hi",
                       "object:Rig/Arm", "component:Later/Deep"}));
}

TEST_F(SceneFileTest, ComponentFieldsWriteBackAsJson) {
    LoadScene("Fields");
    const nlohmann::json description = DescribeComponent(Get<Gadget>("Rig"));
    EXPECT_EQ(description["type"], "Gadget");
    EXPECT_EQ(description["enabled"], true);
    const nlohmann::json& fields = description["fields"];
    EXPECT_EQ(fields["count"], -3);
    // An enum is written back as its number: Calm is 0, Angry 1 and Sleepy 2.
    EXPECT_EQ(fields["mood"], 2);
    EXPECT_EQ(fields["offset"], nlohmann::json::parse("[1.0, 2.0]"));
    EXPECT_EQ(fields["target"], "Later/Deep");
    EXPECT_EQ(fields["anchor"], "Rig/Arm");
    // A path names only an object, so a reference to a component other than Transform also carries
    // the component type.
    EXPECT_EQ(fields["receiver"], nlohmann::json::parse(R"({"path": "Later", "component": "Receiver"})"));
    EXPECT_EQ(fields["targets"], nlohmann::json::parse(R"(["Rig/Arm", "Rig/Arm/Hand", "Later/Hidden"])"));
    ASSERT_EQ(fields["onClick"].size(), 8u);
    // Index 2 is the third listener, the one that records "int:7" when invoked.
    EXPECT_EQ(fields["onClick"][2]["operation"], "TakeInt");
    EXPECT_EQ(fields["enabled"], true) << "every component has its switch";
    // The 23 fields registered for Gadget plus "enabled", which Gadget does not register itself.
    EXPECT_EQ(fields.size(), 24u) << "every registered field";
}

TEST_F(SceneFileTest, AComponentSwitchedOffInTheFileStartsOff) {
    LoadScene("Switch");
    EXPECT_TRUE(Get<Gadget>("On").IsActiveAndEnabled());
    // IsEnabled() is checked as well, because IsActiveAndEnabled() alone would also be false for
    // an inactive object.
    EXPECT_FALSE(Get<Gadget>("Off").IsEnabled());
    EXPECT_FALSE(Get<Gadget>("Off").IsActiveAndEnabled());
}

TEST_F(SceneFileTest, CodeRegisteredScenesWinAndOnlyPlainNamesReachTheFolder) {
    // Takes the name of an existing scene file on purpose: FromCode present and Canvas absent show
    // which source was used.
    engine_.GetScenes().Register("Tree", [](Scene& s) {
        s.CreateObject("FromCode");
        return true;
    });
    LoadScene("Tree");
    EXPECT_NE(scene().FindByPath("FromCode"), nullptr);
    EXPECT_EQ(scene().FindByPath("Canvas"), nullptr);

    // Called directly, since LoadScene() would report the expected refusal as a test failure.
    EXPECT_FALSE(engine_.GetScenes().Load("Missing"));
    // Appended to the scenes folder, this path would lead back to the existing Tree.json, so the
    // refusal comes from the form of the name and not from an absent file.
    EXPECT_FALSE(engine_.GetScenes().Load("../scenes/Tree"));
    EXPECT_EQ(SceneFiles::PathOf("Tree"),
              std::filesystem::path(SNIPER_SCENE_FIXTURES) / "scenes" / "Tree.json");
}

TEST_F(SceneFileTest, LoadFillsASceneThatIsNotRunningYet) {
    // A local scene that is not handed to the scene manager, so no frame step starts it.
    Scene staged("Staged");
    std::string error;
    ASSERT_TRUE(SceneFiles::Load(staged, SceneFiles::PathOf("Tree"), error)) << error;
    EXPECT_FALSE(staged.IsRunning());
    EXPECT_TRUE(Probe::Log().empty()) << "nothing starts before the scene does";
    // The same five objects that the tree test lists, inactive ones included.
    EXPECT_EQ(staged.AllObjects().size(), 5u);
    EXPECT_FALSE(staged.FindByPath("Light")->IsActiveSelf());
}

}  // namespace
}  // namespace platform
