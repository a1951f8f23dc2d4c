/*
 * Checks when components are created, enabled, called each frame and destroyed, by letting
 * recorders write their calls to a shared log and comparing it whole. Tests build objects in the
 * fixture's scene, step the engine, and clear the log where only later calls matter. A frame runs
 * in stages: pending first-frame calls, then the frame calls, then the late ones. Destruction is
 * only marked when asked for and carried out at the end of a frame, so tests step once before
 * looking for its effect. The later tests change the scene between and during stages and check
 * that order and membership hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "tests/core/CoreFixture.h"

namespace platform {
namespace {

TEST_F(CoreFixture, LifecycleRunsInContractOrder) {
    SceneObject& object = scene().CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(log_, "a");
    // Both calls happen inside AddComponent, before the engine takes a step.
    EXPECT_EQ(log_, (Calls{"a.create", "a.enable"}));
    engine_.StepFrames(2);
    EXPECT_EQ(log_, (Calls{"a.create", "a.enable", "a.first", "a.frame", "a.late", "a.frame", "a.late"}));
    log_.clear();
    // Disabling first shows that destruction does not send a second disable call; only the destroy
    // call is left, and it waits for the next frame's end.
    recorder.SetEnabled(false);
    scene().Destroy(object);
    EXPECT_EQ(log_, (Calls{"a.disable"}));
    engine_.StepFrames(1);
    EXPECT_EQ(log_, (Calls{"a.disable", "a.destroy"}));
}

TEST_F(CoreFixture, LateFrameFollowsEveryFrameCallOfTheFrame) {
    scene().CreateObject("A").AddComponent<Recorder>(log_, "a");
    scene().CreateObject("B").AddComponent<Recorder>(log_, "b");
    log_.clear();
    engine_.StepFrames(1);
    EXPECT_EQ(log_, (Calls{"a.first", "b.first", "a.frame", "b.frame", "a.late", "b.late"}));
}

TEST_F(CoreFixture, ActivatingAParentCreatesAndEnablesItsChildrenParentFirst) {
    SceneObject& parent = scene().CreateObject("Parent");
    // Hidden before any component is added, so creation is held back for the parent and, through
    // it, for the child.
    parent.SetActive(false);
    SceneObject& child = scene().CreateObject("Child", &parent.GetTransform());
    parent.AddComponent<Recorder>(log_, "p");
    Recorder& childRecorder = child.AddComponent<Recorder>(log_, "c");
    EXPECT_TRUE(log_.empty());
    // The child's own flag stays on; only the parent keeps it inactive in the hierarchy.
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_FALSE(child.IsActiveInHierarchy());

    parent.SetActive(true);
    // Each object is created and enabled before its child is touched, rather than all being
    // created first.
    EXPECT_EQ(log_, (Calls{"p.create", "p.enable", "c.create", "c.enable"}));
    EXPECT_TRUE(childRecorder.IsActiveAndEnabled());

    log_.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    // Creation happens once: hiding and showing again only disables and enables.
    EXPECT_EQ(log_, (Calls{"p.disable", "c.disable", "p.enable", "c.enable"}));
}

TEST_F(CoreFixture, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
    SceneObject& object = scene().CreateObject("A");
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>(log_, "a");
    // Activating the object creates even a disabled component. Its enable and first-frame calls
    // wait until it is enabled.
    recorder.SetEnabled(false);
    object.SetActive(true);
    engine_.StepFrames(1);
    EXPECT_EQ(log_, (Calls{"a.create"}));
    recorder.SetEnabled(true);
    engine_.StepFrames(1);
    EXPECT_EQ(log_, (Calls{"a.create", "a.enable", "a.first", "a.frame", "a.late"}));
}

// A step covers 0.02 s of game time: one second gives 50, a second at scale 0 adds none, and one
// at scale 0.5 adds 25, which makes 75.
TEST_F(CoreFixture, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    scene().CreateObject("A").AddComponent<Recorder>(log_, "a", /*recordFrames=*/false).record_physics = true;
    engine_.StepSeconds(1.0f);
    EXPECT_EQ(CountOf("a.physics"), 50);
    Time::SetScale(0.0f);
    engine_.StepSeconds(1.0f);
    EXPECT_EQ(CountOf("a.physics"), 50);
    Time::SetScale(0.5f);
    engine_.StepSeconds(1.0f);
    EXPECT_EQ(CountOf("a.physics"), 75);
}

TEST_F(CoreFixture, DestroyedObjectsAndComponentsReadAsAbsent) {
    SceneObject& parent = scene().CreateObject("Parent");
    SceneObject& child = scene().CreateObject("Child", &parent.GetTransform());
    Recorder& component = child.AddComponent<Recorder>(log_, "c");
    Ref<SceneObject> parentRef(&parent);
    Ref<SceneObject> childRef(&child);
    Ref<Recorder> componentRef(&component);
    Ref<Transform> transformRef(&child.GetTransform());

    // Only the parent is named; the child, its component and its transform must go with it.
    scene().Destroy(parent);
    EXPECT_TRUE(childRef.IsAlive()) << "destruction takes effect at the end of the frame";
    // The mark reaches the child at once, although the object stays usable until the frame ends.
    EXPECT_TRUE(child.IsDestroying());
    engine_.StepFrames(1);

    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(transformRef.Get(), nullptr);
    EXPECT_EQ(scene().FindObject("Child"), nullptr);
    EXPECT_EQ(scene().FindComponent<Recorder>(), nullptr);
}

TEST_F(CoreFixture, DestroyingOneComponentLeavesTheObject) {
    SceneObject& object = scene().CreateObject("A");
    Recorder& doomed = object.AddComponent<Recorder>(log_, "a");
    object.AddComponent<Recorder>(log_, "b");
    Ref<Recorder> doomedRef(&doomed);
    // The other recorder still gets its frame call in the same step that removes this one.
    scene().Destroy(doomed);
    engine_.StepFrames(1);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(CountOf("a.destroy"), 1);
    EXPECT_EQ(CountOf("b.frame"), 1);
}

TEST_F(CoreFixture, DelayedDestructionWaitsForGameTime) {
    SceneObject& object = scene().CreateObject("A");
    Ref<SceneObject> ref(&object);
    scene().Destroy(object, 5.0f);
    // The delay counts scaled time: 4.9 s pass, the ten seconds at scale 0 add nothing, and the
    // last 0.2 s bring the total to 5.1, past the limit of 5.
    engine_.StepSeconds(4.9f);
    EXPECT_TRUE(ref);
    Time::SetScale(0.0f);
    engine_.StepSeconds(10.0f);
    EXPECT_TRUE(ref) << "a paused clock holds the destruction back";
    Time::SetScale(1.0f);
    engine_.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(CoreFixture, ComponentsAreFoundOnParentsChildrenAndInTheScene) {
    SceneObject& root = scene().CreateObject("Root");
    SceneObject& middle = scene().CreateObject("Middle", &root.GetTransform());
    SceneObject& leaf = scene().CreateObject("Leaf", &middle.GetTransform());
    Recorder& onMiddle = middle.AddComponent<Recorder>(log_, "m");
    // The leaf has no recorder of its own, so the search must climb; the next one starts at the
    // root and has to descend.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &onMiddle);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &onMiddle);
    EXPECT_EQ(scene().FindComponent<Recorder>(), &onMiddle);
    middle.SetActive(false);
    EXPECT_EQ(scene().FindComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene().FindComponent<Recorder>(/*includeInactive=*/true), &onMiddle);
    // The leaf is inactive through its parent here, yet a full path still finds it.
    EXPECT_EQ(scene().FindObject("Root/Middle/Leaf"), &leaf);
    EXPECT_EQ(scene().FindObject("Leaf"), nullptr) << "a search by name sees active objects only";
    EXPECT_EQ(scene().FindByPath("Root"), &root);
    EXPECT_EQ(scene().FindByPath("Root/Middle/Leaf"), &leaf);
    EXPECT_EQ(scene().FindByPath("Root/Nothing"), nullptr);
    EXPECT_EQ(leaf.GetPath(), "Root/Middle/Leaf");
}

TEST_F(CoreFixture, MessageReachesEveryComponentThatOffersTheOperation) {
    SceneObject& object = scene().CreateObject("A");
    Recorder& first = object.AddComponent<Recorder>(log_, "a");
    Recorder& second = object.AddComponent<Recorder>(log_, "b");
    // The result is the number of components that answered, so an operation nobody offers gives 0
    // and no failure.
    EXPECT_EQ(object.SendMessage("Poke", 3), 2);
    EXPECT_EQ(first.pokes, 3);
    EXPECT_EQ(second.pokes, 3);
    EXPECT_EQ(object.SendMessage("NobodyAnswers"), 0);
}

// The scene's list of live components of a type is kept between asks: each change that adds, removes or
// reorders one must show in the next answer, which is always what a walk of the scene finds.
TEST_F(CoreFixture, TheLiveListOfATypeFollowsEveryChangeAndKeepsSceneOrder) {
    SceneObject& first = scene().CreateObject("First");
    SceneObject& second = scene().CreateObject("Second");
    SceneObject& leaf = scene().CreateObject("Leaf", &first.GetTransform());
    Recorder& a = first.AddComponent<Recorder>(log_, "a");
    Recorder& b = second.AddComponent<Recorder>(log_, "b");
    Recorder& c = leaf.AddComponent<Recorder>(log_, "c");
    const auto live = [this] { return scene().FindLive<Recorder>(); };
    // The yardstick for the kept list: walks the scene afresh and filters by the live state at
    // that moment.
    const auto walked = [this] {
        std::vector<Recorder*> found;
        for (Recorder* recorder : scene().FindComponents<Recorder>()) {
            if (recorder->IsActiveAndEnabled()) {
                found.push_back(recorder);
            }
        }
        return found;
    };
    // Scene order is depth first, a child before the next root, so c comes before b although it
    // was added last.
    EXPECT_EQ(live(), (std::vector<Recorder*>{&a, &c, &b}));
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another, so their order matters: each starts from the scene the one
    // before it left.
    const std::vector<Change> changes = {
        {"a component is disabled", [&] { c.SetEnabled(false); }},
        {"it is enabled again", [&] { c.SetEnabled(true); }},
        {"an object is hidden", [&] { first.SetActive(false); }},
        {"it shows again", [&] { first.SetActive(true); }},
        {"an object moves to another parent", [&] { leaf.GetTransform().SetParent(&second.GetTransform()); }},
        {"a root changes places", [&] { second.GetTransform().SetSiblingIndex(0); }},
        {"a component is added", [&] { first.AddComponent<Recorder>(log_, "d"); }},
        {"a component is destroyed",
         [&] {
             // The component is gone only after a step, so the change includes one.
             scene().Destroy(b);
             engine_.StepFrames(1);
         }},
        {"an object is destroyed",
         [&] {
             scene().Destroy(leaf);
             engine_.StepFrames(1);
         }},
    };
    for (const Change& change : changes) {
        // Asks first so that a list is already kept when the change comes. Without this, the next
        // ask might simply build a new one and hide a missed update.
        live();
        change.apply();
        EXPECT_EQ(live(), walked()) << change.what;
    }
    // Three recorders plus the added one, less the two destroyed, leaves a and d. A fixed count
    // also catches the case where both sides are wrong in the same way.
    EXPECT_EQ(live().size(), 2u);
}

// Takes part in the late stage only: the other two are Component's empty hooks.
class LateOnly : public Component {
public:
    explicit LateOnly(Calls& log) : log_(log) {}

protected:
    void OnLateFrame() override { log_.push_back("late-only.late"); }

private:
    Calls& log_;
};

// Overrides no hook, so no stage has anything to call on it.
class Idle : public Component {};

// Adds a recorder to its object during its first frame, in the middle of the frame stage.
class Spawner : public Component {
public:
    explicit Spawner(Calls& log) : log_(log) {}

protected:
    void OnFrame() override {
        if (!spawned_) {
            // Set before the component is added, so later frames add no more.
            spawned_ = true;
            GetSceneObject().AddComponent<Recorder>(log_, "spawned");
        }
    }

private:
    Calls& log_;
    bool spawned_ = false;
};

// Runs a change of the scene in its frame, once.
class FrameAction : public Component {
public:
    std::function<void()> action;

protected:
    void OnFrame() override {
        if (action) {
            // Empties the member before the call, so the action runs once and a test can assign
            // another for a later frame.
            std::exchange(action, nullptr)();
        }
    }
};

// The stages stop calling the components whose hooks are empty; those still called must keep their order
// while the components around them come and go.
TEST_F(CoreFixture, StagesKeepAttachmentOrderWhileComponentsComeAndGo) {
    scene().CreateObject("A").AddComponent<Recorder>(log_, "a");
    Idle& idle = scene().CreateObject("Idle").AddComponent<Idle>();
    SceneObject& doomed = scene().CreateObject("B");
    doomed.AddComponent<Recorder>(log_, "b");
    scene().CreateObject("LateOnly").AddComponent<LateOnly>(log_);
    scene().CreateObject("C").AddComponent<Recorder>(log_, "c");
    // Gets the first-frame calls out of the way before the log is cleared.
    engine_.StepFrames(2);
    log_.clear();

    scene().Destroy(idle);
    scene().Destroy(doomed);
    // The doomed recorder is still called in this frame, so the log is cleared again and the order
    // is read from the next one.
    engine_.StepFrames(1);
    log_.clear();
    engine_.StepFrames(1);
    EXPECT_EQ(log_, (Calls{"a.frame", "c.frame", "a.late", "late-only.late", "c.late"}));

    scene().CreateObject("D").AddComponent<Recorder>(log_, "d");
    log_.clear();
    engine_.StepFrames(1);
    // The new recorder's first-frame call precedes even the older ones' frame calls, because that
    // stage finishes before the next begins; after that it comes last, as the latest attached.
    EXPECT_EQ(log_, (Calls{"d.first", "a.frame", "c.frame", "d.frame", "a.late", "late-only.late", "c.late",
                           "d.late"}));
}

// A component that a call enables or disables while the stage is under way is called, or passed over, as it
// is when the walk reaches it; one the walk has passed waits for the next frame.
TEST_F(CoreFixture, ComponentsSwitchedDuringAStageAreCalledAsTheyAreWhenItGetsThere) {
    // Attachment order decides the outcome: "before" is passed by the time the switcher acts,
    // while "ahead" and "later" are still to come.
    Recorder& before = scene().CreateObject("Before").AddComponent<Recorder>(log_, "before");
    FrameAction& switcher = scene().CreateObject("Switcher").AddComponent<FrameAction>();
    Recorder& ahead = scene().CreateObject("Ahead").AddComponent<Recorder>(log_, "ahead");
    Recorder& later = scene().CreateObject("Later").AddComponent<Recorder>(log_, "later");
    ahead.SetEnabled(false);
    engine_.StepFrames(1);
    // Enabled for one frame so that its first-frame call is already spent and can't appear in the
    // logs compared below.
    ahead.SetEnabled(true);
    engine_.StepFrames(1);
    ahead.SetEnabled(false);
    log_.clear();

    switcher.action = [&] {
        before.SetEnabled(false);
        ahead.SetEnabled(true);
        later.SetEnabled(false);
    };
    engine_.StepFrames(1);
    // "before" had its frame call and then loses its late one. "ahead" is enabled in time for
    // both, and "later" is disabled before its turn and gets neither.
    EXPECT_EQ(log_, (Calls{"before.frame", "before.disable", "ahead.enable", "later.disable", "ahead.frame",
                           "ahead.late"}));

    switcher.action = [&] {
        later.SetEnabled(true);
        before.SetEnabled(true);
    };
    log_.clear();
    engine_.StepFrames(1);
    // "before" was passed in the frame stage, so it misses that call, but the late stage has not
    // started and includes it. "later" is still ahead and gets both.
    EXPECT_EQ(log_, (Calls{"later.enable", "before.enable", "ahead.frame", "later.frame", "before.late",
                           "ahead.late", "later.late"}));
}

// Unlike an existing component that is merely switched on, a new one sits out the rest of the
// frame, late stage included, so that its first-frame call can come before its other frame calls.
TEST_F(CoreFixture, AComponentAddedDuringTheFrameStageJoinsTheNextFrame) {
    scene().CreateObject("S").AddComponent<Spawner>(log_);
    engine_.StepFrames(1);
    EXPECT_EQ(log_, (Calls{"spawned.create", "spawned.enable"}));
    log_.clear();
    engine_.StepFrames(1);
    EXPECT_EQ(log_, (Calls{"spawned.first", "spawned.frame", "spawned.late"}));
}

}  // namespace
}  // namespace platform
