/*
 * Turns local poses into world poses on demand and keeps the parent and child links between
 * transforms consistent. Setters change only local values and then call MarkMoved, which flags the
 * subtree as stale; a later world read goes through ComposeWorld, which climbs to the nearest
 * fresh ancestor and caches results on the way back. World setters convert their argument into the
 * parent's space first, so the local values stay the single source of the pose. Re-parenting and
 * sibling order work on the same child lists, with the scene's root list standing in where there
 * is no parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform {

const LifeToken& LifeTokenOf(const Transform& transform) {
    return transform.GetSceneObject().GetLifeToken();
}

// Stopping at a stale transform is sound because ComposeWorld freshens the parent before the
// child, so nothing fresh can sit below it. The count therefore rises once per read-then-change
// cycle, not once per setter call: three moves in a row without a world read add 1.
void Transform::MarkMoved() {
    if (world_stale_) {
        return;
    }
    world_stale_ = true;
    ++move_count_;
    for (Transform* child : children_) {
        child->MarkMoved();
    }
}

void Transform::ComposeWorld() const {
    // Translation times rotation times scale, written out: the rotation's columns scaled, the position last.
    const glm::mat3 turn = glm::mat3_cast(local_rotation_);
    const Mat4 local(Vec4(turn[0] * local_scale_.x, 0.0f), Vec4(turn[1] * local_scale_.y, 0.0f),
                     Vec4(turn[2] * local_scale_.z, 0.0f), Vec4(local_position_, 1.0f));
    if (parent_ != nullptr) {
        // This call must come before the two lines below: it recomposes a stale parent, which also
        // refreshes the parent's world_rotation_ and world_scale_ that they read directly.
        const Mat4& parentMatrix = parent_->LocalToWorldRef();
        world_matrix_ = parentMatrix * local;
        world_rotation_ = glm::normalize(parent_->world_rotation_ * local_rotation_);
        world_scale_ = parent_->world_scale_ * local_scale_;
    } else {
        world_matrix_ = local;
        world_rotation_ = local_rotation_;
        world_scale_ = local_scale_;
    }
    world_stale_ = false;
}

Mat4 Transform::LocalToWorld() const {
    return LocalToWorldRef();
}

Mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::GetPosition() const {
    if (world_stale_) {
        ComposeWorld();
    }
    // The parent's cached matrix can be read directly here, since composing this transform has
    // also composed the parent, and a fresh transform never has a stale parent.
    return parent_ != nullptr ? Vec3(parent_->world_matrix_ * Vec4(local_position_, 1.0f)) : local_position_;
}

void Transform::SetPosition(const Vec3& position) {
    local_position_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    MarkMoved();
}

Quat Transform::GetRotation() const {
    if (world_stale_) {
        ComposeWorld();
    }
    return world_rotation_;
}

void Transform::SetRotation(const Quat& rotation) {
    // Solves parent * local = world for the local rotation. Normalizing keeps rounding errors from
    // building up over repeated turns.
    local_rotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->GetRotation()) * rotation)
                                         : glm::normalize(rotation);
    MarkMoved();
}

Vec3 Transform::GetLossyScale() const {
    if (world_stale_) {
        ComposeWorld();
    }
    return world_scale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldRef() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

void Transform::Translate(const Vec3& delta, bool local) {
    // TransformDirection only rotates, so a local delta is measured in world units whatever the
    // object's scale.
    SetPosition(GetPosition() + (local ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& degrees, bool world) {
    const Quat turn = math::EulerToQuat(degrees);
    if (world) {
        // Multiplying on the left turns about the world axes; the other branch multiplies on the
        // right, which turns about the object's own axes and needs no parent rotation.
        SetRotation(turn * GetRotation());
    } else {
        local_rotation_ = glm::normalize(local_rotation_ * turn);
        MarkMoved();
    }
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    const Vec3 direction = worldPoint - GetPosition();
    // A target at the object's own position gives no direction, so the rotation then stays as it
    // was.
    if (glm::dot(direction, direction) > 0.0f) {
        SetRotation(math::LookRotation(direction, up));
    }
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    assert((parent == nullptr || &parent->GetSceneObject().GetScene() == &owner_.GetScene()) &&
           "a parent must be in the same scene");
    if (parent == parent_) {
        return;
    }
    // The walk starts at the new parent itself, so parenting a transform to itself is refused as
    // well. A cycle would make the parent walks in this class endless.
    for (const Transform* step = parent; step != nullptr; step = step->parent_) {
        if (step == this) {
            assert(false && "a transform cannot be parented under its own descendant");
            return;
        }
    }
    // The world pose has to be read before the parent changes; afterwards the same calls would
    // compose it through the new parent.
    const Vec3 position = GetPosition();
    const Quat rotation = GetRotation();
    const Vec3 scale = GetLossyScale();
    owner_.ChangeParent(parent);
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 parentScale = parent_ != nullptr ? parent_->GetLossyScale() : Vec3(1.0f);
        // Divides per axis, except where the parent's scale is 0 and the world scale is taken as
        // the local one. World scale 6 under a parent scale of 2 gives 3; under 0 it stays 6.
        local_scale_ = glm::mix(scale, scale / parentScale, glm::notEqual(parentScale, Vec3(0.0f)));
        MarkMoved();
    }
}

// Leaves the local values alone, so the former local pose becomes the world pose. The transform is
// not entered into the scene's root list here.
void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        MarkMoved();
    }
}

Transform* Transform::GetChild(std::size_t index) const {
    assert(index < children_.size() && "child index out of range");
    return index < children_.size() ? children_[index] : nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings =
        parent_ != nullptr ? parent_->children_ : owner_.GetScene().RootTransforms();
    // A transform missing from the list yields the list's size.
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    std::vector<Transform*>& siblings =
        parent_ != nullptr ? parent_->children_ : owner_.GetScene().RootTransforms();
    // Erasing first means the index counts among the remaining siblings: moving A to 1 in A, B, C
    // gives B, A, C. An index past the end puts it last.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
    owner_.GetScene().NoteStructureChange();
}

// Descends one name at a time and takes the first child that matches, without going back to try a
// later sibling of the same name. An empty path returns this transform, and a trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const auto& kids = current->children_;
        auto found = std::find_if(kids.begin(), kids.end(),
                                  [name](const Transform* child) { return child->owner_.GetName() == name; });
        current = found != kids.end() ? *found : nullptr;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, because the walk starts at this one.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* step = this; step != nullptr; step = step->parent_) {
        if (step == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* step = this;
    while (step->parent_ != nullptr) {
        step = step->parent_;
    }
    return *step;
}

}  // namespace platform
