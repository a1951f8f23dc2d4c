// A running engine with a physics world, helpers that place colliders and bodies, and a contact recorder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace platform {

// Notes every contact callback as "<callback> <other object's name>" and keeps the last collision.
class ContactLog : public Component, public ContactListener {
public:
    void OnCollisionEnter(const Collision& collision) override { Note("collision enter", collision); }
    void OnCollisionStay(const Collision& collision) override { Note("collision stay", collision); }
    void OnCollisionExit(const Collision& collision) override { Note("collision exit", collision); }
    void OnTriggerEnter(Collider& other) override { Note("trigger enter", other); }
    void OnTriggerStay(Collider& other) override { Note("trigger stay", other); }
    void OnTriggerExit(Collider& other) override { Note("trigger exit", other); }

    // Compares whole strings, so the event has to carry the other object's name as well:
    // "collision enter Wall" counts, while "collision enter" alone gives 0.
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // The events other than stays, in order.
    std::vector<std::string> Changes() const {
        std::vector<std::string> changes;
        // The spaces on both sides of the word matter: "trigger stay Zone" is dropped, while
        // "trigger enter Mainstay" is kept.
        std::copy_if(events.begin(), events.end(), std::back_inserter(changes),
                     [](const std::string& event) { return event.find(" stay ") == std::string::npos; });
        return changes;
    }

    std::vector<std::string> events;
    Collision last;

private:
    void Note(const char* what, const Collision& collision) {
        // The name is copied into a new string, so the entry can still be read after the other
        // object is gone.
        events.push_back(std::string(what) + " " + collision.object->GetName());
        // Only collisions reach this overload; a trigger event leaves `last` as it was.
        last = collision;
    }
    void Note(const char* what, Collider& other) {
        events.push_back(std::string(what) + " " + other.GetSceneObject().GetName());
    }
};

// Base for tests that need a world from start to end. `engine_` belongs to the base class, so it
// exists before `world_` is built from it and is still there when `world_` is destroyed.
class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() : world_(engine_) {}
    // A destructor's body runs before its members are destroyed, so the scene's objects are
    // unloaded while `world_` is still alive.
    ~PhysicsFixture() override { engine_.GetScenes().UnloadCurrent(); }

    // Position and layer are set before the caller adds a component, so a collider is added to an
    // object that already stands where it should.
    SceneObject& Place(const std::string& name, const Vec3& position, int layer = 0) {
        SceneObject& object = scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    BoxCollider& AddBox(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f),
                        int layer = 0) {
        BoxCollider& box = Place(name, position, layer).AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    SphereCollider& AddBall(const std::string& name, const Vec3& position, float radius = 0.5f) {
        SphereCollider& ball = Place(name, position).AddComponent<SphereCollider>();
        ball.radius = radius;
        return ball;
    }
    // A dynamic body on `collider`'s object, free of gravity unless asked.
    Rigidbody& AddBody(Collider& collider, float mass = 1.0f, bool gravity = false) {
        Rigidbody& body = collider.GetSceneObject().AddComponent<Rigidbody>();
        body.mass = mass;
        body.useGravity = gravity;
        // Without angular drag a spin keeps its speed, so a test can set 1 radian per second and
        // expect the same value many steps later.
        body.angularDrag = 0.0f;
        return body;
    }
    // One frame per physics step.
    void Step(int steps = 1) {
        // Passing exactly one physics step as the frame's time keeps frames and steps in line, so
        // a count of steps gives an exact simulated time. Zero steps run no frame.
        for (int i = 0; i < steps; ++i) {
            engine_.Frame(Clock::kPhysicsStep);
        }
    }
    Vec3 PositionOf(const Component& component) const { return component.GetTransform().GetPosition(); }

    PhysicsWorld world_;
};

}  // namespace platform
