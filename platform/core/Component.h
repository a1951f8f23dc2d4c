// Base of everything attached to a scene object: the lifecycle contract, routines and timed calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace platform {

class SceneObject;
class Transform;

// Lifecycle, in this order and all on the main thread:
//   OnCreate       once, when the object is first active in the hierarchy of a running scene;
//   OnEnable       each time the component becomes enabled on an active object (right after OnCreate
//                  the first time);
//   OnFirstFrame   once, at the start of the first frame in which the component is enabled, before its first
//                  OnFrame;
//   OnPhysicsStep  every fixed physics step (0.02 s of game time; none while the time scale is 0);
//   OnFrame        every frame while enabled and active;
//   OnLateFrame    every frame, after every OnFrame of that frame;
//   OnDisable      each time it stops being enabled on an active object (also before destruction);
//   OnDestroy      once, when it or its object is destroyed, if OnCreate ran.
// Within one stage, components are called in the order they were attached (scene order for a loaded scene).
//
// Routines and timed calls belong to the component that started them. They do not advance while the
// component is disabled (a wait that expires meanwhile resumes on the first frame after it is enabled again),
// and they end for good when the object stops being active in the hierarchy or is destroyed.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, attached to an object active in the hierarchy, and created.
    bool IsActiveAndEnabled() const { return live_; }

    // Starts a routine: it runs at once up to its first wait. A named routine can be stopped by name.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Calls the operation `operation` of this component's type after `delay` seconds of game time,
    // then (for a repeating call) every `period` seconds.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float period);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    const LifeToken& GetLifeToken() const { return life_; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    // Left empty, these tell the scene so, which then stops calling them: most components have no part in
    // most stages, and a scene has thousands of them.
    virtual void OnFrame() { empty_stages_ |= kFrameStage; }
    virtual void OnLateFrame() { empty_stages_ |= kLateFrameStage; }
    virtual void OnPhysicsStep() { empty_stages_ |= kPhysicsStage; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;

    // The stages whose hook this component's type leaves as the empty one above: one bit each.
    static constexpr unsigned char kFrameStage = 1;
    static constexpr unsigned char kLateFrameStage = 2;
    static constexpr unsigned char kPhysicsStage = 4;

    void SetLive(bool live);

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroying_ = false;
    unsigned char empty_stages_ = 0;  // learnt as each empty hook runs once
    std::uint32_t place_ = 0;         // in its scene's list of components, which is in attachment order
    LifeToken life_ = std::make_shared<const bool>(true);
};

}  // namespace platform
