// Building Bullet shapes and objects from colliders and bodies, and keeping their poses with the transforms.
#include "platform/physics/BulletBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletFrame.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Keeps a dynamic body's mass above 0, which Bullet would take to mean an immovable body.
constexpr float kMinMass = 0.001f;
// A shape scaled to nothing stays a speck, never a degenerate shape Bullet cannot work with.
constexpr float kMinExtent = 0.0001f;

float Extent(float value) {
    return std::max(std::abs(value), kMinExtent);
}

// The radius follows the larger of the two scales across the axis and the height follows the scale
// along it. Radius 0.5 and height 2 on the y axis with scale (1, 3, 2) give a radius of 1 and a
// straight part of 6 - 2 = 4. A height shorter than the two caps leaves a straight part of 0,
// which is a ball. An axis outside 0 to 2 is taken as y.
std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& shape, const Vec3& scale) {
    const int axis = shape.axis >= 0 && shape.axis <= 2 ? shape.axis : 1;
    const float across = axis == 0   ? std::max(scale.y, scale.z)
                         : axis == 1 ? std::max(scale.x, scale.z)
                                     : std::max(scale.x, scale.y);
    const float radius = Extent(shape.radius * across);
    // Bullet's height is the straight part between the two ball centres.
    const float straight = std::max(std::abs(shape.height) * scale[axis] - 2.0f * radius, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default:
            return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const Vec3& signedScale) {
    // A mirrored object has negative scale; its shapes keep their size and only the sign is
    // dropped.
    const Vec3 scale = glm::abs(signedScale);
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch, so the largest scale decides its radius.
            return std::make_unique<btSphereShape>(
                Extent(shape.radius * std::max({scale.x, scale.y, scale.z})));
        case ColliderShape::Kind::Capsule:
            return MakeCapsule(shape, scale);
        case ColliderShape::Kind::Box:
            break;
    }
    // Bullet boxes take half extents: an edge of 2 scaled by 3 becomes 3.
    const Vec3 half = glm::abs(shape.size) * scale * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(Extent(half.x), Extent(half.y), Extent(half.z)));
}

}  // namespace

// Fills a recipe the caller supplies, so every field is written and nothing from an earlier use
// remains. The attached Rigidbody is recorded even though the recipe is not owned by it.
void BulletBody::LoneRecipe(const Collider& collider, Recipe& recipe) {
    recipe.parts.clear();
    recipe.parts.push_back({&collider, collider.GetShape(), collider.GetTransform().GetLossyScale()});
    recipe.trigger = collider.isTrigger;
    recipe.body = collider.GetAttachedRigidbody();
    recipe.owned = false;
    recipe.mass = 0.0f;
    recipe.kinematic = false;
    recipe.gravity = false;
    recipe.frozen = {};
}

// Compares the live collider with the stored recipe without building a new one. A field that
// LoneRecipe starts to take from the collider has to be compared here too.
bool BulletBody::MatchesLone(const Collider& collider) const {
    // The fields LoneRecipe leaves at their defaults are so in every lone collider's recipe.
    return owner_ == nullptr && recipe_.parts.size() == 1 && recipe_.parts.front().collider == &collider &&
           recipe_.trigger == collider.isTrigger && recipe_.parts.front().shape == collider.GetShape() &&
           recipe_.parts.front().scale == collider.GetTransform().GetLossyScale() &&
           recipe_.body == collider.GetAttachedRigidbody();
}

// Parts keep the order of the span; that order later becomes the child index in the compound and
// the index into the placements.
void BulletBody::BodyRecipe(const Rigidbody& body, std::span<Collider* const> colliders, Recipe& recipe) {
    recipe.parts.clear();
    for (const Collider* collider : colliders) {
        recipe.parts.push_back({collider, collider->GetShape(), collider->GetTransform().GetLossyScale()});
    }
    recipe.trigger = false;
    recipe.body = &body;
    recipe.owned = true;
    recipe.mass = std::max(body.mass, kMinMass);
    recipe.kinematic = body.isKinematic;
    recipe.gravity = body.useGravity;
    recipe.frozen = {body.freezeRotationX, body.freezeRotationY, body.freezeRotationZ};
}

BulletBody::BulletBody(Recipe recipe, SceneObject& object, Rigidbody* owner, const Vec3& gravity)
    : recipe_(std::move(recipe)), scene_object_(object), owner_(owner) {
    assert((owner != nullptr) == recipe_.owned && "a Rigidbody's recipe goes with its owner");
    // The pose is read before the builders run because they place the Bullet object with it. It is
    // also the reference that FollowTransform compares against.
    pose_position_ = object.GetTransform().GetPosition();
    pose_rotation_ = object.GetTransform().GetRotation();
    pose_moves_ = object.GetTransform().GetMoveCount();
    BuildShapes();
    if (owner_ != nullptr) {
        BuildRigidBody(gravity);
    } else {
        BuildLoneObject();
    }
    // Set last, since the builders create object_. Of reads this pointer back, so the BulletBody
    // must stay at this address while Bullet can see the object.
    object_->setUserPointer(this);
}

BulletBody::~BulletBody() = default;

void BulletBody::BuildShapes() {
    compound_ = std::make_unique<btCompoundShape>();
    for (const Recipe::Part& part : recipe_.parts) {
        std::unique_ptr<btCollisionShape> shape = MakeShape(part.shape, part.scale);
        // The shape's owner reads it back from a contact or a hit; Bullet never writes through it.
        shape->setUserPointer(const_cast<Collider*>(part.collider));
        // The compound does not own its children, so shapes_ keeps them alive. Identity is only a
        // placeholder until PlaceChildren sets the real pose.
        compound_->addChildShape(btTransform::getIdentity(), shape.get());
        shapes_.push_back(std::move(shape));
    }
    placements_.assign(recipe_.parts.size(), {Vec3(0.0f), math::kIdentity});
    PlaceChildren(true);
}

// Compares move counts only, which is cheaper than comparing poses. A changed count does not prove
// a changed placement; PlaceChildren settles that.
bool BulletBody::ChildrenMayHaveMoved() const {
    if (placed_moves_ != scene_object_.GetTransform().GetMoveCount()) {
        return true;
    }
    for (std::size_t i = 0; i < recipe_.parts.size(); ++i) {
        if (part_moves_[i] != recipe_.parts[i].collider->GetTransform().GetMoveCount()) {
            return true;
        }
    }
    return false;
}

// Recomputes each collider's pose relative to the body and returns whether a child was updated.
// With all set, every child is written even if its placement equals the stored one, as BuildShapes
// needs for its placeholders.
bool BulletBody::PlaceChildren(bool all) {
    const Transform& base = scene_object_.GetTransform();
    const Vec3 origin = base.GetPosition();
    const Quat unturn = glm::inverse(base.GetRotation());
    bool moved = false;
    // The counts are stored even when nothing turns out to have moved, so the next check does not
    // repeat this work.
    placed_moves_ = base.GetMoveCount();
    part_moves_.resize(recipe_.parts.size());
    for (std::size_t i = 0; i < recipe_.parts.size(); ++i) {
        const Recipe::Part& part = recipe_.parts[i];
        const Transform& own = part.collider->GetTransform();
        // A collider on the body's own object gets an exact identity; multiplying a rotation by
        // its inverse could leave rounding errors that look like movement.
        const Quat turn = &own == &base ? math::kIdentity : glm::normalize(unturn * own.GetRotation());
        // The centre is scaled by the collider's scale and turned with it. Without rotation, a
        // collider 3 units along x from the body, with centre 1 and scale 2 on x, lands at 5.
        const Vec3 offset = (&own == &base ? Vec3(0.0f) : unturn * (own.GetPosition() - origin)) +
                            turn * (part.shape.center * part.scale);
        part_moves_[i] = own.GetMoveCount();
        if (!all && placements_[i] == std::pair(offset, turn)) {
            continue;
        }
        placements_[i] = {offset, turn};
        // The false puts off the compound's bounds, which are recalculated once after the loop
        // instead of once per child.
        compound_->updateChildTransform(static_cast<int>(i), BulletFrame::ToBullet(offset, turn), false);
        moved = true;
    }
    if (moved) {
        compound_->recalculateLocalAabb();
    }
    return moved;
}

void BulletBody::BuildRigidBody(const Vec3& gravity) {
    // Bullet expects mass 0 for a kinematic body, whatever mass the recipe holds.
    const btScalar mass = recipe_.kinematic ? 0.0f : recipe_.mass;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f && !shapes_.empty()) {
        // One shape gives its exact inertia; a compound's is Bullet's box approximation.
        const btCollisionShape& basis = shapes_.size() == 1 ? *shapes_.front() : *compound_;
        basis.calculateLocalInertia(mass, inertia);
    }
    // There is no motion state, so poses pass directly through the object's world transform in
    // FollowTransform and WriteTransform.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound_.get(), inertia);
    info.m_startWorldTransform = BulletFrame::ToBullet(pose_position_, pose_rotation_);
    auto rigid = std::make_unique<btRigidBody>(info);
    if (recipe_.kinematic) {
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Sleeping bodies would hang in the air when what holds them up leaves the world.
    rigid->setActivationState(DISABLE_DEACTIVATION);
    // Without this flag, adding the body to a world would overwrite the gravity chosen by
    // SetGravity.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // A factor of 0 cancels turning about that axis; 1 leaves it free.
    rigid->setAngularFactor(btVector3(recipe_.frozen[0] ? 0.0f : 1.0f, recipe_.frozen[1] ? 0.0f : 1.0f,
                                      recipe_.frozen[2] ? 0.0f : 1.0f));
    if (!shapes_.empty()) {
        // Sweep fast bodies between steps so that they stop at thin walls instead of passing through.
        btVector3 low;
        btVector3 high;
        compound_->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        // The thinnest side sets both sweep values: at 0.1, sweeping starts once a step moves the
        // body more than 0.05, with a sphere of radius 0.04.
        const btScalar thinnest = extent[extent.minAxis()];
        rigid->setCcdMotionThreshold(0.5f * thinnest);
        rigid->setCcdSweptSphereRadius(0.4f * thinnest);
    }
    // rigid_ is a non-owning view of the object that object_ owns. It is taken before the move
    // empties the local pointer, and SetGravity needs it in place.
    rigid_ = rigid.get();
    object_ = std::move(rigid);
    SetGravity(gravity);
}

void BulletBody::BuildLoneObject() {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(compound_.get());
    object->setWorldTransform(BulletFrame::ToBullet(pose_position_, pose_rotation_));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    int flags = object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    // A trigger still takes part in contact detection but pushes nothing.
    if (recipe_.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    object_ = std::move(object);
}

BulletBody& BulletBody::Of(const btCollisionObject& object) {
    assert(object.getUserPointer() != nullptr && "every object in the world belongs to a BulletBody");
    return *static_cast<BulletBody*>(object.getUserPointer());
}

Collider* BulletBody::ColliderOf(const btCollisionShape& shape) {
    return static_cast<Collider*>(shape.getUserPointer());
}

// Child indices match recipe order because BuildShapes adds the parts in that order. An index
// outside the range still names the collider when there is just one; with several, or none, the
// result is null.
Collider* BulletBody::ColliderAt(int child) const {
    if (child < 0 || child >= static_cast<int>(recipe_.parts.size())) {
        return recipe_.parts.size() == 1 ? const_cast<Collider*>(recipe_.parts.front().collider) : nullptr;
    }
    return const_cast<Collider*>(recipe_.parts[static_cast<std::size_t>(child)].collider);
}

Rigidbody* BulletBody::GetAttachedRigidbody() const {
    return const_cast<Rigidbody*>(recipe_.body);
}

// A lone object has no rigid_ and ignores the call. A body with gravity switched off gets zero
// explicitly.
void BulletBody::SetGravity(const Vec3& gravity) {
    if (rigid_ != nullptr) {
        rigid_->setGravity(recipe_.gravity ? BulletFrame::ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
    }
}

void BulletBody::FollowTransform() {
    const Transform& transform = scene_object_.GetTransform();
    // Children are checked before the early returns below, because a collider on another object
    // can move while the body's own transform stays still.
    if (owner_ != nullptr && ChildrenMayHaveMoved()) {
        // The |= keeps an earlier request for new bounds that is still pending.
        bounds_due_ |= PlaceChildren(false);
    }
    if (transform.GetMoveCount() == pose_moves_) {
        return;
    }
    const Vec3 position = transform.GetPosition();
    const Quat rotation = transform.GetRotation();
    pose_moves_ = transform.GetMoveCount();
    // A transform can be written with the pose it already had; the count is updated, but the
    // Bullet object is left alone.
    if (position == pose_position_ && rotation == pose_rotation_) {
        return;
    }
    pose_position_ = position;
    pose_rotation_ = rotation;
    object_->setWorldTransform(BulletFrame::ToBullet(position, rotation));
    // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its velocity from
    // the two at the next step, and that velocity is what pushes dynamic bodies.
    if (rigid_ == nullptr || IsDynamic()) {
        object_->setInterpolationWorldTransform(object_->getWorldTransform());
    }
    bounds_due_ = true;
}

void BulletBody::WriteTransform() {
    assert(IsDynamic() && "only a dynamic body moves its transform");
    Transform& transform = scene_object_.GetTransform();
    const btTransform& pose = object_->getWorldTransform();
    transform.SetPosition(BulletFrame::FromBullet(pose.getOrigin()));
    transform.SetRotation(BulletFrame::FromBullet(pose.getRotation()));
    // What the transform reads back, so that only a move by game code counts as a teleport.
    pose_position_ = transform.GetPosition();
    pose_rotation_ = transform.GetRotation();
    // Read after both setters, so the next FollowTransform finds an equal count and does not send
    // the step's own result back to Bullet.
    pose_moves_ = transform.GetMoveCount();
    bounds_due_ = true;  // the step moved the Bullet body
}

}  // namespace platform
