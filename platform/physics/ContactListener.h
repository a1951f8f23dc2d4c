// The contact and trigger callbacks a component receives by deriving from this as well as from Component.
#pragma once

namespace platform {

class Collider;
struct Collision;

// Called on the main thread after the physics step that found the change, on every live component that
// derives from this class on each collider's object and, for a collider attached to a Rigidbody on a parent,
// on the body's object too: both sides of a contact hear of it once per step.
//
// Contacts are kept per pair of colliders: a body whose two colliders touch the same collider hears of two.
// Two colliders touch when they come within ContactTracker::kContactOffset (0.01) of each other, at least one
// of them belongs to a Rigidbody (dynamic or kinematic), they do not belong to the same body, and their
// collision is not ignored (Physics::IgnoreCollision). A pair with a
// trigger in it overlaps (OnTrigger...); two solid colliders collide (OnCollision...). Enter comes on the
// first step they touch, Stay on every later step they still do, Exit on the first step they no longer do.
// A collider that leaves the world (disabled, deactivated, destroyed) ends its contacts: the Exit is
// delivered after the next step if both colliders still exist then, and dropped if either was destroyed.
class ContactListener {
public:
    virtual ~ContactListener() = default;

    // `collision` describes the other side.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // `other` is the other side's collider (the trigger, or the collider in the trigger).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace platform
