// Colliders joining and leaving the world, the body they belong to and the report of bad shape fields.
#include "platform/physics/Collider.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// Finds the Rigidbody that carries a collider, and puts the collider into the running PhysicsWorld
// on enable and takes it out on disable. The search is cached against the scene's structure
// version, so repeated calls walk the parents again only after that version changes. Enabling logs
// shape fields that will not be used as they were set, and does so even when no world runs.
Rigidbody* Collider::GetAttachedRigidbody() const {
    // Asked for every collider before every step and query, and it only changes with the scene's structure.
    const std::uint64_t version = GetSceneObject().GetScene().GetStructureVersion();
    if (attached_known_ && attached_version_ == version) {
        return attached_;
    }
    attached_ = nullptr;
    // Both loops end at the first hit, the inner one by its break and the outer one because
    // attached_ is no longer null.
    for (const Transform* step = &GetTransform(); step != nullptr && attached_ == nullptr;
         step = step->GetParent()) {
        for (const auto& component : step->GetSceneObject().GetAllComponents()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->IsActiveAndEnabled()) {
                attached_ = body;
                break;
            }
        }
    }
    // A null answer is cached as well; attached_known_ tells it apart from a search that never
    // ran.
    attached_version_ = version;
    attached_known_ = true;
    return attached_;
}

void Collider::OnEnable() {
    ReportBadShape();
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->RemoveCollider(*this);
    }
}

void Collider::ReportBadShape() const {
    const ColliderShape shape = GetShape();
    std::string problems;
    if (shape.size.x < 0.0f || shape.size.y < 0.0f || shape.size.z < 0.0f) {
        problems += " a negative size (its length is used);";
    }
    if (shape.radius < 0.0f || shape.height < 0.0f) {
        problems += " a negative radius or height (its length is used);";
    }
    if (shape.kind == ColliderShape::Kind::Capsule && (shape.axis < 0 || shape.axis > 2)) {
        problems += " direction " + std::to_string(shape.axis) + " outside 0..2 (the y axis is used);";
    }
    if (!problems.empty()) {
        // Each problem ends in a semicolon, so the last one is dropped: "direction 3 outside 0..2
        // (the y axis is used)".
        problems.pop_back();
        Log::Warning(TypeRegistry::Get().NameOf(*this) + " on '" + GetSceneObject().GetPath() + "' has" +
                     problems);
    }
}

}  // namespace platform
