// One Bullet collision object and the colliders whose shapes it carries.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/ColliderShape.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

// Either a lone collider, which follows its object's transform (every trigger stands alone), or a Rigidbody
// carrying the solid colliders attached to it, on its own object and below. The shape is always a compound
// with one child per collider, in order, so that a contact point or a query hit names its collider by the
// child's index; each child shape's user pointer is its Collider, and each child sits where its object is
// relative to the body's object. The Bullet object's user pointer is this BulletBody.
class BulletBody {
public:
    // What a body is built from. A body whose recipe has changed is built anew.
    struct Recipe {
        struct Part {
            const Collider* collider = nullptr;
            ColliderShape shape;
            Vec3 scale{1.0f};  // the collider's object's world scale
            friend bool operator==(const Part&, const Part&) = default;
        };
        std::vector<Part> parts;
        bool trigger = false;
        const Rigidbody* body = nullptr;  // the owner, or a lone trigger's attached body
        bool owned = false;               // the body is the owner: this is the Rigidbody's own Bullet body
        float mass = 0.0f;
        bool kinematic = false;
        bool gravity = false;
        std::array<bool, 3> frozen{};  // rotation about the world x, y, z axes

        friend bool operator==(const Recipe&, const Recipe&) = default;
    };

    // Write into `recipe`, whose parts' storage they reuse: asked for every body before every step.
    static void LoneRecipe(const Collider& collider, Recipe& recipe);
    static void BodyRecipe(const Rigidbody& body, std::span<Collider* const> colliders, Recipe& recipe);
    // Whether LoneRecipe would write this body's recipe, read in place: asked for every lone collider.
    bool MatchesLone(const Collider& collider) const;

    // Builds at the object's current pose. `gravity` is the world's, for a dynamic body that uses it.
    BulletBody(Recipe recipe, SceneObject& object, Rigidbody* owner, const Vec3& gravity);
    ~BulletBody();
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    // The BulletBody behind a Bullet object of this world.
    static BulletBody& Of(const btCollisionObject& object);
    static Collider* ColliderOf(const btCollisionShape& shape);

    const Recipe& GetRecipe() const { return recipe_; }
    btCollisionObject& GetObject() { return *object_; }
    // The owner's Bullet body; nullptr for a lone collider.
    btRigidBody* GetRigidBody() const { return rigid_; }
    Rigidbody* GetOwner() const { return owner_; }
    SceneObject& GetSceneObject() const { return scene_object_; }
    // The collider of a compound child. An index that names no child names the only collider if there is
    // one, else nothing (nullptr).
    Collider* ColliderAt(int child) const;
    // The Rigidbody the colliders belong to (owner or attached), or nullptr.
    Rigidbody* GetAttachedRigidbody() const;
    bool IsTrigger() const { return recipe_.trigger; }
    bool IsDynamic() const { return rigid_ != nullptr && !recipe_.kinematic; }
    void SetGravity(const Vec3& gravity);

    // Static and kinematic bodies take their object's pose; a dynamic one takes it only when game code moved
    // the transform since the last write-back (a teleport: its velocities stay). The colliders on child
    // objects take their places relative to it. Transforms that did not move since they were last read are
    // not read again.
    void FollowTransform();
    // A dynamic body's pose to its transform.
    void WriteTransform();
    // True once after the object was built, or moved or laid its shape out anew in FollowTransform: its
    // bounds in the world are due.
    bool TakeBoundsDue() { return std::exchange(bounds_due_, false); }

private:
    void BuildShapes();
    // Puts the compound's children where their colliders' objects are relative to the body's object: all of
    // them, or those whose place changed. True when one moved.
    bool PlaceChildren(bool all);
    // Whether a transform the children's places depend on moved since they were last placed.
    bool ChildrenMayHaveMoved() const;
    void BuildRigidBody(const Vec3& gravity);
    void BuildLoneObject();

    Recipe recipe_;
    SceneObject& scene_object_;
    Rigidbody* owner_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::pair<Vec3, Quat>> placements_;  // of the compound's children, in the body's axes
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionObject> object_;
    btRigidBody* rigid_ = nullptr;  // object_ when this is a Rigidbody's own body
    Vec3 pose_position_{0.0f};      // the pose last taken from or written to the transform
    Quat pose_rotation_{math::kIdentity};
    unsigned pose_moves_ = 0;  // the transform's move count when the pose was last taken or written
    // The move counts of the body's transform and of each part's when the children were last placed.
    unsigned placed_moves_ = 0;
    std::vector<unsigned> part_moves_;
    bool bounds_due_ = true;
};

}  // namespace platform
