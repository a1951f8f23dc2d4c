// Base of the shapes that take part in physics: the trigger flag, the centre and how a collider joins the
// world.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class BulletBody;
class Rigidbody;

// A collider is in the physics world while it is active and enabled and a PhysicsWorld runs. Its fields, its
// object's layer, pose and world scale are read again before every physics step and every query, so a change
// of any of them takes effect at the next one; so does a change of `isTrigger`.
//
// A collider is attached to the nearest live Rigidbody on its object or above it. A solid attached collider
// is part of that body's shape, where its object sits relative to the body's object. A trigger, and a
// collider with no body, follows its own object's transform; an attached trigger reports its overlaps as
// the body's. A trigger reports overlaps to ContactListeners but stops nothing.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0.0f};  // the shape's centre in the object's own axes, scaled with the object

    // The first live Rigidbody on this collider's object, or failing that on the nearest parent that has one;
    // nullptr when there is none.
    Rigidbody* GetAttachedRigidbody() const;
    // The shape in the object's own axes, before its world scale.
    virtual ColliderShape GetShape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Logs what is wrong with the shape's fields, naming the object: a negative dimension is used as its
    // size, a capsule axis outside 0..2 as the y axis.
    void ReportBadShape() const;

    friend class PhysicsWorld;  // keeps alone_

    // The answer of GetAttachedRigidbody, good while the scene's structure version stays `attached_version_`.
    mutable Rigidbody* attached_ = nullptr;
    mutable std::uint64_t attached_version_ = 0;
    mutable bool attached_known_ = false;
    // The world's Bullet object for this collider while it stands alone (no body carries it), found without
    // a search before every step and query; the world reaches it through the const colliders it builds from.
    mutable BulletBody* alone_ = nullptr;
};

}  // namespace platform
