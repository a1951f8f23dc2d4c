// Test-only component types with a field of every kind, and an engine whose content folder is the fixtures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Listeners.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneTemplate.h"
#include "tests/support/EngineFixture.h"

namespace platform {

// Components that make the effect of loading a scene file observable, plus the fixture that
// registers them. Gadget and Spawner hold what was read from the file, Receiver records calls made
// through listeners, and Probe records lifecycle calls in a static log. The fixture constructor
// registers the types before a scene is loaded, empties that log, sets the content root and
// installs scene files as a source for the scene manager. LoadScene() then requests a scene, steps
// one frame so that it becomes current, and returns it.
enum class Mood { Calm, Angry, Sleepy };

// Records what its bound operations receive.
class Receiver : public Component {
public:
    void Ping() { calls.push_back("ping"); }
    // The explicit std::string is needed because both parts are otherwise character pointers,
    // which cannot be added.
    void TakeBool(bool v) { calls.push_back(std::string("bool:") + (v ? "true" : "false")); }
    void TakeInt(int v) { calls.push_back("int:" + std::to_string(v)); }
    // std::to_string writes six decimals, so 1.5 is recorded as "float:1.500000".
    void TakeFloat(float v) { calls.push_back("float:" + std::to_string(v)); }
    void TakeText(std::string v) { calls.push_back("text:" + v); }
    // A null argument is recorded as "none", so a test can tell it from a call that never came.
    void TakeObject(SceneObject* v) { calls.push_back("object:" + (v ? v->GetPath() : "none")); }
    void TakeComponent(Receiver* v) {
        calls.push_back("component:" + (v ? v->GetSceneObject().GetPath() : "none"));
    }

    // In call order, so comparing the whole list checks order and count as well as arguments.
    std::vector<std::string> calls;
};

// Registered as derived from Receiver, so a reference asking for a Receiver accepts it.
class FancyReceiver : public Receiver {};

// Holds 11 single fields, a list of each of those 11 kinds, and one Listeners: 23 registered
// fields. The write-back test counts them, so adding a field here means changing its total too.
class Gadget : public Component {
public:
    // The starting values of the single fields differ from those the tests expect after a load, so
    // a field that was not read shows up.
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Vec2 offset{0.0f};
    Vec3 aim{0.0f};
    Vec4 tint{0.0f};
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    Ref<Receiver> receiver;
    // std::vector<bool> packs its elements and hands out proxies instead of bool&, so this list
    // exercises a case that the other lists do not.
    std::vector<bool> flags;
    std::vector<int> counts;
    std::vector<float> speeds;
    std::vector<std::string> labels;
    std::vector<Vec2> offsets;
    std::vector<Vec3> aims;
    std::vector<Vec4> tints;
    std::vector<Mood> moods;
    std::vector<Ref<SceneObject>> targets;
    std::vector<Ref<Transform>> anchors;
    std::vector<Ref<Receiver>> receivers;
    Listeners onClick;
};

// Notes its lifecycle calls in a log that outlives the scene, with what its fields held at that moment.
class Probe : public Component {
public:
    // Built on first use and shared by all probes in the process; it keeps its lines between tests
    // unless cleared, as the fixture does.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }

    std::string label;
    Ref<SceneObject> buddy;

protected:
    void OnCreate() override {
        // Fields must be filled before this call: a label set later would leave the line starting
        // with ".create".
        Log().push_back(label + ".create buddy=" + (buddy ? buddy->GetPath() : "none"));
    }
    void OnEnable() override { Log().push_back(label + ".enable"); }
};

class Spawner : public Component {
public:
    SceneTemplate prefab;
    SceneTemplate broken;
    std::vector<SceneTemplate> others;
};

// Made by code with an argument: a scene file cannot create it.
class CodeOnly : public Component {
public:
    // Declaring this constructor removes the implicit default one, so the type cannot be created
    // without a value.
    explicit CodeOnly(int v) : value(v) {}

    int value;
};

class SceneFileFixture : public EngineFixture {
protected:
    SceneFileFixture() {
        RegisterTypes();
        Probe::Log().clear();
        ContentPath::SetRoot(SNIPER_SCENE_FIXTURES);
        SceneFiles::InstallFallback(engine_.GetScenes());
    }
    // engine_ belongs to the base class, so it is still alive while this body runs.
    ~SceneFileFixture() override { engine_.GetScenes().UnloadCurrent(); }

    // Loads a scene through the scene manager and makes it the running scene.
    Scene& LoadScene(const std::string& name) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // After a failed load the caller still gets the scene that is current.
        EXPECT_TRUE(engine_.GetScenes().Load(name));
        engine_.StepFrames(1);
        EXPECT_EQ(engine_.GetScenes().CurrentName(), name);
        return scene();
    }

private:
    static void RegisterTypes() {
        TypeRegistry& types = TypeRegistry::Get();
        // The strings are the names that scene files use, and the parameter type of each operation
        // decides which argument fits: text for TakeInt is an error.
        types.Register<Receiver>("Receiver")
            .Operation("Ping", &Receiver::Ping)
            .Operation("TakeBool", &Receiver::TakeBool)
            .Operation("TakeInt", &Receiver::TakeInt)
            .Operation("TakeFloat", &Receiver::TakeFloat)
            .Operation("TakeText", &Receiver::TakeText)
            .Operation("TakeObject", &Receiver::TakeObject)
            .Operation("TakeComponent", &Receiver::TakeComponent);
        // The second template argument names the base; without it the registry is not told that a
        // Receiver reference may hold this type.
        types.Register<FancyReceiver, Receiver>("FancyReceiver");
        types.Register<Gadget>("Gadget")
            .Field("flag", &Gadget::flag)
            .Field("count", &Gadget::count)
            .Field("speed", &Gadget::speed)
            .Field("label", &Gadget::label)
            .Field("offset", &Gadget::offset)
            .Field("aim", &Gadget::aim)
            .Field("tint", &Gadget::tint)
            .Field("mood", &Gadget::mood)
            .Field("target", &Gadget::target)
            .Field("anchor", &Gadget::anchor)
            .Field("receiver", &Gadget::receiver)
            .Field("flags", &Gadget::flags)
            .Field("counts", &Gadget::counts)
            .Field("speeds", &Gadget::speeds)
            .Field("labels", &Gadget::labels)
            .Field("offsets", &Gadget::offsets)
            .Field("aims", &Gadget::aims)
            .Field("tints", &Gadget::tints)
            .Field("moods", &Gadget::moods)
            .Field("targets", &Gadget::targets)
            .Field("anchors", &Gadget::anchors)
            .Field("receivers", &Gadget::receivers)
            .Field("onClick", &Gadget::onClick);
        types.Register<Probe>("Probe").Field("label", &Probe::label).Field("buddy", &Probe::buddy);
        types.Register<Spawner>("Spawner")
            .Field("prefab", &Spawner::prefab)
            .Field("broken", &Spawner::broken)
            .Field("others", &Spawner::others);
        // Registered without fields or operations so that its name is known: a scene file using it
        // gets the "added by code only" error, not the "unknown component type" one.
        types.Register<CodeOnly>("CodeOnly");
    }
};

}  // namespace platform
