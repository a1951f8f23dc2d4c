// Registers the physics components and their scene-file fields with the TypeRegistry.
#pragma once

namespace platform {

// Collider (the base: enabled, isTrigger, center), BoxCollider (size), SphereCollider (radius),
// CapsuleCollider (radius, height, direction) and Rigidbody (mass, drag, angularDrag, useGravity,
// isKinematic, freezeRotationX/Y/Z, maxAngularVelocity). Calling it again changes nothing.
void RegisterPhysicsComponents();

}  // namespace platform
