// The pose of a scene object and its place in the object tree.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class SceneObject;

// Local pose relative to the parent (position, rotation, scale) and the ordered children. World values are
// composed through the parents when first asked for after a change of this transform or one above it, and
// kept until the next such change. A transform belongs to exactly one scene object and lives as long as it;
// Ref<Transform> follows that object's life.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return owner_; }

    Vec3 GetLocalPosition() const { return local_position_; }
    void SetLocalPosition(const Vec3& position) {
        local_position_ = position;
        MarkMoved();
    }
    Quat GetLocalRotation() const { return local_rotation_; }
    void SetLocalRotation(const Quat& rotation) {
        local_rotation_ = glm::normalize(rotation);
        MarkMoved();
    }
    Vec3 GetLocalScale() const { return local_scale_; }
    void SetLocalScale(const Vec3& scale) {
        local_scale_ = scale;
        MarkMoved();
    }
    Vec3 GetLocalEulerAngles() const { return math::QuatToEuler(local_rotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        local_rotation_ = math::EulerToQuat(degrees);
        MarkMoved();
    }

    Vec3 GetPosition() const;
    void SetPosition(const Vec3& position);
    Quat GetRotation() const;
    void SetRotation(const Quat& rotation);
    Vec3 GetEulerAngles() const { return math::QuatToEuler(GetRotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::EulerToQuat(degrees)); }
    // World scale ignoring any shear of rotated, non-uniformly scaled parents.
    Vec3 GetLossyScale() const;

    Vec3 Forward() const { return GetRotation() * math::kForward; }
    Vec3 Up() const { return GetRotation() * math::kUp; }
    Vec3 Right() const { return GetRotation() * math::kRight; }

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return GetRotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(GetRotation()) * world; }

    // Moves by `delta` in world space, or in the object's own axes when `local`.
    void Translate(const Vec3& delta, bool local = false);
    // Rotates by Euler degrees about the object's own axes, or about the world axes when `world`.
    void Rotate(const Vec3& degrees, bool world = false);
    // Turns the forward axis toward a world point.
    void LookAt(const Vec3& worldPoint, const Vec3& up = math::kUp);

    Transform* GetParent() const { return parent_; }
    // Re-parents under `parent` (nullptr: to the scene root). With `keepWorldPose`, the world position,
    // rotation and (as far as possible) scale stay as they were; otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    std::size_t GetChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& GetChildren() const { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A descendant by a slash-separated path of names ("Panel/Button"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // Changes each time the world pose or scale may have changed after it was last read: a reader that kept
    // the count from its last read, and finds it the same, may keep what it read then.
    unsigned GetMoveCount() const { return move_count_; }

private:
    friend class Scene;
    friend class SceneObject;
    void DetachFromParent();
    // This transform's world values, and those of everything below it, are out of date.
    void MarkMoved();
    void ComposeWorld() const;
    const Mat4& LocalToWorldRef() const {
        if (world_stale_) {
            ComposeWorld();
        }
        return world_matrix_;
    }

    SceneObject& owner_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{math::kIdentity};
    Vec3 local_scale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The composed world values; stale below a moved transform until asked for. Every transform below a stale
    // one is stale too, which lets a move stop at the first stale transform it meets.
    mutable bool world_stale_ = true;
    mutable Mat4 world_matrix_{1.0f};
    mutable Quat world_rotation_{math::kIdentity};
    mutable Vec3 world_scale_{1.0f};
    unsigned move_count_ = 0;
};

}  // namespace platform
