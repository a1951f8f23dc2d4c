// A running engine with one empty scene and a component that records its lifecycle calls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace platform {

using Calls = std::vector<std::string>;

// Writes "name.hook" into a log that several recorders can share, so the order of entries is the
// order of calls across all of them.
class Recorder : public Component {
public:
    Recorder(Calls& log, std::string name, bool recordFrames = true)
        : log_(log), name_(std::move(name)), record_frames_(recordFrames) {}

    void Poke(int amount) { pokes += amount; }
    void Tick() { log_.push_back(name_ + ".tick"); }
    int pokes = 0;
    // Off by default, since physics steps would otherwise mix their entries into the frame
    // sequences that tests compare whole.
    bool record_physics = false;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        if (record_frames_)
            Note("frame");
    }
    void OnLateFrame() override {
        if (record_frames_)
            Note("late");
    }
    void OnPhysicsStep() override {
        if (record_physics)
            Note("physics");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { log_.push_back(name_ + "." + what); }

    // Held by reference and still written to on disable and destroy, so the log must outlive the
    // component.
    Calls& log_;
    std::string name_;
    bool record_frames_;
};

// The engine fixture plus a log of lifecycle calls that outlives the engine's teardown.
class CoreFixture : public EngineFixture {
protected:
    // Makes the two methods callable by name, which SendMessage("Poke", 3) depends on.
    CoreFixture() {
        TypeRegistry::Get()
            .Register<Recorder>("Recorder")
            .Operation("Poke", &Recorder::Poke)
            .Operation("Tick", &Recorder::Tick);
    }
    // Unloads while log_ is still alive. Left to the base destructor, the recorders' last entries
    // would go to a vector already destroyed.
    ~CoreFixture() override { engine_.GetScenes().UnloadCurrent(); }
    int CountOf(const std::string& call) const {
        return static_cast<int>(std::count(log_.begin(), log_.end(), call));
    }

    Calls log_;
};

}  // namespace platform
