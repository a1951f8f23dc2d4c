// Velocities, forces and torques of a body, passed to its Bullet body while simulated.
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletFrame.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

// The body's Bullet body while it is simulated and dynamic; nullptr otherwise.
btRigidBody* DynamicBody(const Rigidbody& body) {
    // A missing world, a body the world has not built and a kinematic body all come out as nullptr
    // here. Callers that must tell a kinematic body from an unsimulated one ask IsSimulated as
    // well.
    PhysicsWorld* world = PhysicsWorld::Current();
    btRigidBody* rigid = world != nullptr ? world->BulletBodyOf(body) : nullptr;
    return rigid != nullptr && !rigid->isKinematicObject() ? rigid : nullptr;
}

// Continuous modes wait in the pending sums for the next step; the other two change the velocity
// at once. This is independent of IgnoresMass: Acceleration is both continuous and free of mass,
// Impulse neither.
bool IsContinuous(ForceMode mode) {
    return mode == ForceMode::Force || mode == ForceMode::Acceleration;
}

bool IgnoresMass(ForceMode mode) {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}

}  // namespace

// Asks the world directly instead of through DynamicBody, so a simulated kinematic body also
// answers with Bullet's velocity. The stored value counts only while there is no Bullet body.
Vec3 Rigidbody::GetVelocity() const {
    PhysicsWorld* world = PhysicsWorld::Current();
    const btRigidBody* rigid = world != nullptr ? world->BulletBodyOf(*this) : nullptr;
    return rigid != nullptr ? BulletFrame::FromBullet(rigid->getLinearVelocity()) : velocity_;
}

// A dynamic body takes the velocity in Bullet and an unsimulated one stores it for later. A
// simulated kinematic body fails both tests, so the call changes nothing.
void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (btRigidBody* rigid = DynamicBody(*this)) {
        rigid->setLinearVelocity(BulletFrame::ToBullet(velocity));
    } else if (!IsSimulated()) {
        velocity_ = velocity;
    }
}

Vec3 Rigidbody::GetAngularVelocity() const {
    PhysicsWorld* world = PhysicsWorld::Current();
    const btRigidBody* rigid = world != nullptr ? world->BulletBodyOf(*this) : nullptr;
    return rigid != nullptr ? BulletFrame::AxialFromBullet(rigid->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    const Vec3 frozen(freezeRotationX ? 0.0f : 1.0f, freezeRotationY ? 0.0f : 1.0f,
                      freezeRotationZ ? 0.0f : 1.0f);
    // Clamped by length over all three axes before the frozen ones are zeroed, so a frozen axis
    // still uses up part of the limit. With a limit of 7, (0, 6, 8) has length 10 and becomes (0,
    // 4.2, 5.6); freezing y then leaves (0, 0, 5.6). The max keeps a negative limit from reversing
    // the spin.
    const Vec3 clamped = math::Length(velocity) > maxAngularVelocity
                             ? math::Normalized(velocity) * std::max(maxAngularVelocity, 0.0f)
                             : velocity;
    if (btRigidBody* rigid = DynamicBody(*this)) {
        rigid->setAngularVelocity(BulletFrame::AxialToBullet(clamped * frozen));
    } else if (!IsSimulated()) {
        angular_velocity_ = clamped * frozen;
    }
}

void Rigidbody::SetFreezeRotation(bool frozen) {
    freezeRotationX = frozen;
    freezeRotationY = frozen;
    freezeRotationZ = frozen;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    Push(force, Vec3(0.0f), mode);
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    AddForce(GetTransform().TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    // The lever arm runs from the object's origin, which is the centre of mass. A force of (0, 10,
    // 0) applied 2 units along x gives a torque of (0, 0, 20); a force whose line passes through
    // the origin gives none.
    Push(force, glm::cross(position - GetTransform().GetPosition(), force), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    Push(Vec3(0.0f), torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
    AddTorque(GetTransform().TransformDirection(torque), mode);
}

void Rigidbody::Push(const Vec3& force, const Vec3& torque, ForceMode mode) {
    btRigidBody* rigid = DynamicBody(*this);
    // A push without a simulated dynamic body is dropped, not queued, unlike a velocity, which an
    // unsimulated body keeps.
    if (rigid == nullptr) {
        return;
    }
    btVector3 linear = BulletFrame::ToBullet(force);
    btVector3 angular = BulletFrame::AxialToBullet(torque);
    if (IgnoresMass(mode)) {
        // Bullet divides by the mass when it applies the push, so multiplying first cancels it: a
        // VelocityChange of 3 on a mass of 2 becomes an impulse of 6 and adds 3 to the velocity.
        linear *= rigid->getMass();
        // The inverse inertia of a body Bullet never lets turn is singular; such a body ignores torques
        // anyway.
        const btMatrix3x3& inverseInertia = rigid->getInvInertiaTensorWorld();
        // Inverting the inverse gives the world-space inertia, which does for turning what the
        // mass does for the linear part.
        angular =
            inverseInertia.determinant() != 0.0f ? inverseInertia.inverse() * angular : btVector3(0, 0, 0);
    }
    if (IsContinuous(mode)) {
        // Pushes add up across calls until the world applies and clears them, so two forces of 10
        // act as 20. They are converted back because the sums are held in the platform's frame,
        // not Bullet's.
        pending_force_ += BulletFrame::FromBullet(linear);
        pending_torque_ += BulletFrame::AxialFromBullet(angular);
    } else {
        rigid->applyCentralImpulse(linear);
        rigid->applyTorqueImpulse(angular);
    }
}

bool Rigidbody::IsSimulated() const {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr && world->BulletBodyOf(*this) != nullptr;
}

void Rigidbody::OnEnable() {
    // This only warns: the fields keep their values and the body still joins the world below.
    if (mass <= 0.0f || drag < 0.0f || angularDrag < 0.0f) {
        Log::Warning("Rigidbody on '" + GetSceneObject().GetPath() + "' has mass " + std::to_string(mass) +
                     ", drag " + std::to_string(drag) + " and angular drag " + std::to_string(angularDrag) +
                     ": a mass below 0.001 counts as 0.001, a negative drag as 0");
    }
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->RemoveBody(*this);
    }
}

}  // namespace platform
