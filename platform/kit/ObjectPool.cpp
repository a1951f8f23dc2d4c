/*
 * Hands out reusable scene objects by pool index. Spawn first asks FreeCopy for an inactive copy,
 * which makes a new one while the pool is below its size, and turns to OldestCopy when that yields
 * nothing. The object's active flag is the only record of whether a copy is out, so deactivating
 * it anywhere returns it. Copy pointers point into a pool's vector and hold only until that vector
 * next changes.
 */
#include "platform/kit/ObjectPool.h"

#include <algorithm>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace platform {

int ObjectPool::AddPool(Maker maker, int size, float lifetime) {
    runtime_.push_back(Pool{std::move(maker), std::max(size, 1), lifetime, {}});
    return PoolCount() - 1;
}

SceneObject* ObjectPool::Spawn(int index, const Vec3& position, const Quat& rotation) {
    if (index < 0 || index >= PoolCount()) {
        Fail(index, "there are " + std::to_string(PoolCount()) + " pools");
        return nullptr;
    }
    Pool& pool = runtime_[static_cast<std::size_t>(index)];
    Copy* copy = FreeCopy(pool);
    // FreeCopy also gives null when the maker fails, so a pool with copies out still serves its
    // oldest one. Switching that copy off first makes the activation below a real restart.
    if (copy == nullptr && (copy = OldestCopy(pool)) != nullptr) {
        copy->object->SetActive(false);
    }
    if (copy == nullptr) {
        Fail(index, "its object could not be made");
        return nullptr;
    }
    SceneObject& object = *copy->object;
    Transform& transform = object.GetTransform();
    // A user may have parented the copy elsewhere, as BulletMarks does, so it is brought home
    // before its world pose is set.
    transform.SetParent(&GetTransform(), false);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    copy->spawned_at = Time::Now();
    // With a lifetime of 5, a copy spawned at 12 is hidden at 17; a lifetime of 0 stores -1, which
    // OnFrame skips.
    copy->hide_at = pool.lifetime > 0.0f ? copy->spawned_at + pool.lifetime : -1.0f;
    object.SetActive(true);
    return &object;
}

void ObjectPool::OnCreate() {
    std::vector<Pool> made;
    for (const Entry& entry : pools) {
        Maker maker = [prefab = entry.prefab](Scene& scene, Transform& parent) {
            return prefab.Instantiate(scene, &parent);
        };
        made.push_back(Pool{std::move(maker), std::max(entry.size, 1), entry.lifetime, {}});
    }
    // Inserting at the front gives the scene's entries the indices from 0 up, even if code has
    // already added pools.
    runtime_.insert(runtime_.begin(), made.begin(), made.end());
}

void ObjectPool::OnFrame() {
    const float now = Time::Now();
    for (Pool& pool : runtime_) {
        for (Copy& copy : pool.copies) {
            if (copy.hide_at >= 0.0f && now >= copy.hide_at && copy.object) {
                copy.hide_at = -1.0f;
                copy.object->SetActive(false);
            }
        }
    }
}

ObjectPool::Copy* ObjectPool::FreeCopy(Pool& pool) {
    // A copy destroyed with something it was parented to is gone for good; its place is made again.
    std::erase_if(pool.copies, [](const Copy& copy) { return !copy.object; });
    for (Copy& copy : pool.copies) {
        if (!copy.object->IsActiveSelf()) {
            return &copy;
        }
    }
    if (static_cast<int>(pool.copies.size()) >= pool.size) {
        return nullptr;
    }
    SceneObject* made = pool.maker(GetSceneObject().GetScene(), GetTransform());
    if (made == nullptr) {
        return nullptr;
    }
    // Kept inactive until Spawn has placed it, so that its components start at the right pose.
    made->SetActive(false);
    pool.copies.push_back(Copy{made});
    return &pool.copies.back();
}

ObjectPool::Copy* ObjectPool::OldestCopy(Pool& pool) {
    auto oldest = std::min_element(pool.copies.begin(), pool.copies.end(),
                                   [](const Copy& a, const Copy& b) { return a.spawned_at < b.spawned_at; });
    return oldest == pool.copies.end() ? nullptr : &*oldest;
}

void ObjectPool::Fail(int index, const std::string& reason) const {
    Log::Error("ObjectPool on '" + GetSceneObject().GetPath() + "': cannot spawn from pool " +
               std::to_string(index) + " (" + reason + "); nothing is spawned");
}

}  // namespace platform
