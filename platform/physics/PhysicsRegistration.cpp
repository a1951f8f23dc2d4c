// The physics components' names and scene-file fields.
#include "platform/physics/PhysicsRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

// Fills the shared TypeRegistry with the physics components, tying each scene-file name to a type
// or to a pointer to one of its members. Collider is entered with the fields common to all shapes,
// and the box, sphere and capsule name it as their base and add their own dimensions. The quoted
// strings are separate from the C++ names, so renaming a member leaves them alone, while changing
// a string changes the name that scene files must use.
void RegisterColliders(TypeRegistry& registry) {
    registry.Register<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
    registry.Register<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);
    registry.Register<SphereCollider, Collider>("SphereCollider").Field("radius", &SphereCollider::radius);
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void RegisterBodies(TypeRegistry& registry) {
    // Settings only: the velocities and pending pushes a Rigidbody also holds are run-time state
    // and get no entry here.
    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
}

}  // namespace

void RegisterPhysicsComponents() {
    TypeRegistry& registry = TypeRegistry::Get();
    RegisterColliders(registry);
    RegisterBodies(registry);
}

}  // namespace platform
