// A body that physics moves: mass, gravity, drag, velocities, forces and torques.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class BulletBody;
class Collider;

// How an added force is taken: over the next physics step (Force, Acceleration) or at once (Impulse,
// VelocityChange); scaled by the mass (the inertia for torques) or not (Acceleration, VelocityChange).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A body is simulated while it is active and enabled and a PhysicsWorld runs. Its shape is the solid
// colliders attached to it (Collider::GetAttachedRigidbody: on its object, and on children that have no body
// of their own). Its centre of mass is its object's origin; it turns with the inertia of its one shape about
// that shape's centre (for several shapes, Bullet's estimate from their bounding box). A dynamic body's pose
// is written to its transform after every step, and a transform moved by game code teleports it, velocities
// kept. A kinematic body follows its transform and pushes dynamic bodies, but no force moves it.
//
// The fields are read again before every step and every query. Forces, impulses and velocities only act on a
// simulated dynamic body; on any other body they are ignored. Velocities set while the body is not simulated
// are kept for when it is. Sleeping is off: every dynamic body is simulated every step.
class Rigidbody : public Component {
public:
    float mass = 1.0f;          // kilograms; below 0.001 it counts as 0.001
    float drag = 0.0f;          // each step multiplies the velocity by 1 / (1 + drag × step)
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    // Rotation about these world axes is frozen: no force, torque or contact turns the body about them.
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    float maxAngularVelocity = 7.0f;  // radians per second; the angular velocity is clamped to it every step

    // World units per second.
    Vec3 GetVelocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about the world axis it points along, turning as the math helpers' rotations do
    // (positive about y turns forward toward right).
    Vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    void SetFreezeRotation(bool frozen);

    // World axes. The Relative forms take the force or torque in the object's own axes.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A force at a world point also turns the body about its centre of mass.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // True while the world simulates this body, kinematic or not.
    bool IsSimulated() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The world applies and clears the pending pushes, keeps the velocities between builds and keeps the
    // body's own state in the world here, where it finds it without a search before every step and query.
    friend class PhysicsWorld;

    void Push(const Vec3& force, const Vec3& torque, ForceMode mode);

    Vec3 velocity_{0.0f};          // while not simulated
    Vec3 angular_velocity_{0.0f};  // while not simulated
    Vec3 pending_force_{0.0f};     // continuous pushes, applied at the next step
    Vec3 pending_torque_{0.0f};
    bool in_world_ = false;           // between AddBody and RemoveBody
    BulletBody* built_ = nullptr;     // the world's Bullet body for it
    std::vector<Collider*> carried_;  // the colliders it carries, as of the world's last sync
};

}  // namespace platform
