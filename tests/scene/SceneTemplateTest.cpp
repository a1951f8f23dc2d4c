// Templates: merged under scene-file objects, and copied into a running scene through template fields.
#include <gtest/gtest.h>

#include "platform/scene/SceneDescription.h"
#include "tests/scene/SceneFileFixture.h"

namespace platform {
namespace {

using Strings = std::vector<std::string>;

// Loads scene fixtures by name and checks what the merging of templates left in them, then builds
// copies by hand from template fields. The first three tests load "Templates" and look objects up
// by path. The other three load "Spawn" and call Instantiate on fields of the Spawner on "Yard".
// Those clear Probe::Log() after loading, so the log then holds just what the copy's own
// components did, in order.
class SceneTemplateTest : public SceneFileFixture {
protected:
    // Looks one level deep and keeps child order and repeated names, so a comparison also checks
    // the order and number of siblings.
    Strings ChildNames(const std::string& path) {
        Strings names;
        for (const Transform* child : At(path).GetTransform().GetChildren()) {
            names.push_back(child->GetSceneObject().GetName());
        }
        return names;
    }
    // Reads the types from the object's JSON description, so the order compared is that of its
    // "components" array.
    Strings ComponentTypes(const std::string& path) {
        Strings types;
        const nlohmann::json description = DescribeObject(At(path));
        for (const auto& type : description["components"]) {
            types.push_back(type.get<std::string>());
        }
        return types;
    }
};

TEST_F(SceneTemplateTest, InstanceStartsFromItsTemplate) {
    LoadScene("Templates");
    const SceneObject& level = At("Grid/Level1");
    EXPECT_EQ(level.GetTag(), "TAG_LEVEL");
    EXPECT_EQ(level.GetLayer(), 5);
    EXPECT_EQ(Get<Gadget>("Grid/Level1").count, 1);
    EXPECT_EQ(Get<Gadget>("Grid/Level1").label, "level");
    EXPECT_EQ(ChildNames("Grid/Level1"), (Strings{"Highlight", "Lock"}));
    EXPECT_FALSE(At("Grid/Level1/Highlight").IsActiveSelf());
}

TEST_F(SceneTemplateTest, InstanceMergesKeysComponentsFieldsAndChildrenByName) {
    LoadScene("Templates");
    EXPECT_EQ(At("Grid/Level2").GetLayer(), 7);
    EXPECT_EQ(At("Grid/Level2").GetTag(), "TAG_LEVEL");
    const Gadget& gadget = Get<Gadget>("Grid/Level2");
    EXPECT_EQ(gadget.count, 2);
    EXPECT_EQ(gadget.label, "level") << "fields the instance leaves out come from the template";
    EXPECT_EQ(gadget.counts, (std::vector<int>{9})) << "lists are replaced, not merged";
    EXPECT_EQ(ComponentTypes("Grid/Level2"), (Strings{"Gadget", "Receiver"}));
    EXPECT_EQ(ChildNames("Grid/Level2"), (Strings{"Highlight", "Lock", "Stamp", "Stamp"}))
        << "siblings that share a name within one layer stay apart";
    // A path lookup cannot tell the two Stamps apart, so the second is taken by index: Highlight
    // 0, Lock 1, Stamp 2, Stamp 3.
    EXPECT_EQ(At("Grid/Level2").GetTransform().GetChild(3)->GetSceneObject().GetTag(), "Second");
    EXPECT_FALSE(At("Grid/Level2/Lock").IsActiveSelf());
    EXPECT_EQ(ComponentTypes("Grid/Level2/Lock"), (Strings{"Receiver"}));
}

TEST_F(SceneTemplateTest, TemplatesNestAndComeFromTheTemplatesFolder) {
    LoadScene("Templates");
    EXPECT_EQ(At("Grid/Level3").GetTransform().GetLocalScale(), Vec3(2.0f));
    EXPECT_EQ(At("Grid/Level3").GetTag(), "TAG_LEVEL");
    const Gadget& big = Get<Gadget>("Grid/Level3");
    EXPECT_EQ(big.count, 1);
    EXPECT_FLOAT_EQ(big.speed, 3.0f);
    // Compares addresses, because Level1 and Level2 have a Highlight of the same name and a
    // reference to one of those would be wrong.
    EXPECT_EQ(big.target.Get(), &At("Grid/Level3/Highlight")) << "relative paths resolve in the instance";

    EXPECT_EQ(ComponentTypes("Hud"), (Strings{"Receiver"})) << "the instance's name replaces the template's";
    EXPECT_EQ(At("Hud/Title").GetTag(), "Badge");
    EXPECT_EQ(Get<Gadget>("Hud/Title").label, "badge");
    // Here the reference leads upwards, from the child to the instance's root, which goes by the
    // name Hud rather than the template's.
    EXPECT_EQ(Get<Gadget>("Hud/Title").target.Get(), &At("Hud"));
}

TEST_F(SceneTemplateTest, CopyStartsInTheRunningSceneOnceItsFieldsAreSet) {
    LoadScene("Spawn");
    const Spawner& spawner = Get<Spawner>("Yard");
    EXPECT_EQ(DescribeComponent(spawner)["fields"]["prefab"], "Prisoner");
    Probe::Log().clear();

    SceneObject* copy = spawner.prefab.Instantiate(scene(), &At("Yard").GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPath(), "Yard/Prisoner");
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_EQ(copy->GetTransform().GetPosition(), Vec3(11, 0, 5));
    EXPECT_NEAR(copy->GetTransform().GetLocalEulerAngles().y, 180.0f, 1e-3f);
    // The buddy names show that references are already resolved when create runs. Create comes
    // before enable on an object, and the parent finishes both before Body starts.
    EXPECT_EQ(Probe::Log(), (Strings{"prisoner.create buddy=Gate", "prisoner.enable",
                                     "body.create buddy=Yard/Prisoner", "body.enable"}));

    // Without a parent argument the copy becomes a root, so its path is just "Prisoner".
    SceneObject* second = spawner.others[1].Instantiate(scene());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPath(), "Prisoner");
    EXPECT_NE(second, copy);
    EXPECT_EQ(second->GetTransform().Find("Body")->GetSceneObject().GetComponent<Probe>()->buddy.Get(),
              second)
        << "each copy resolves its relative paths within itself";
}

TEST_F(SceneTemplateTest, InactiveTemplateCopyWaitsForActivation) {
    LoadScene("Spawn");
    Probe::Log().clear();
    SceneObject* guard = Get<Spawner>("Yard").others[0].Instantiate(scene());
    ASSERT_NE(guard, nullptr);
    EXPECT_FALSE(guard->IsActiveSelf());
    // An inactive copy runs neither create nor enable when it is built; SetActive(true) below sets
    // off both, in that order.
    EXPECT_TRUE(Probe::Log().empty());
    guard->SetActive(true);
    EXPECT_EQ(Probe::Log(), (Strings{"guard.create buddy=none", "guard.enable"}));
}

TEST_F(SceneTemplateTest, FailedCopyIsLoggedNeverStartsAndIsRemoved) {
    LoadScene("Spawn");
    Probe::Log().clear();
    const std::size_t before = scene().AllObjects().size();

    EXPECT_EQ(Get<Spawner>("Yard").broken.Instantiate(scene()), nullptr);
    // The message gives the template file and the JSON path of the bad field, then the scene field
    // that asked for the copy.
    EXPECT_TRUE(Log::Contains(SNIPER_SCENE_FIXTURES
                              "/templates/Escapee.json: /components/Probe/buddy: no object at "
                              "'Nowhere' [template 'Escapee', used at " SNIPER_SCENE_FIXTURES
                              "/scenes/Spawn.json: /objects/0/components/Spawner/broken]"));
    EXPECT_TRUE(Probe::Log().empty());
    // The object count is compared after a frame has run, so removal may be put off until then.
    // The same frame would also start any component wrongly left behind.
    engine_.StepFrames(1);
    EXPECT_EQ(scene().AllObjects().size(), before);
    EXPECT_TRUE(Probe::Log().empty());

    // A default-constructed template field names nothing: it logs the reason and returns null, as
    // a failed build does.
    EXPECT_EQ(SceneTemplate().Instantiate(scene()), nullptr);
    EXPECT_TRUE(Log::Contains("cannot build a copy: the template field names no template"));
}

}  // namespace
}  // namespace platform
