// Pools of reusable effect objects (impacts, bullet marks, tracers, shells), handed out by pool index.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneTemplate.h"

namespace platform {

class Scene;
class Transform;

// Each pool makes copies of one object as they are first needed, up to its size, and keeps them as children
// of the pool's object (so the pool stands on an object of its own, not on a moving rig). A copy is out
// while it is active: Spawn places a free one and activates it, which starts its components again (its
// particles play, its sound plays, a shell or tracer sets off). A copy goes back by being deactivated: by
// itself, or by the pool once the pool's lifetime for it is over. With every copy out, Spawn takes back the
// one handed out longest ago.
//
// Indices: the scene's `pools` entries first, in order, then pools added by code.
class ObjectPool : public Component {
public:
    // Makes one new object under `parent` in `scene`; null when it cannot.
    using Maker = std::function<SceneObject*(Scene& scene, Transform& parent)>;

    struct Entry {
        SceneTemplate prefab;   // the object the pool holds copies of
        int size = 10;          // copies at most
        float lifetime = 0.0f;  // seconds a copy stays out; 0: until it goes back by itself or is taken back
    };

    std::vector<Entry> pools;  // the scene's pools

    // Adds a pool whose copies `maker` builds; returns its index.
    int AddPool(Maker maker, int size, float lifetime);
    int PoolCount() const { return static_cast<int>(runtime_.size()); }
    // A copy from pool `index`, placed at the world pose and activated. An index without a pool, or a pool
    // that cannot make a copy, is logged with the pool's object and the index, and nothing is spawned (null).
    SceneObject* Spawn(int index, const Vec3& position, const Quat& rotation);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct Copy {
        Ref<SceneObject> object;
        float spawned_at = 0.0f;
        float hide_at = -1.0f;  // below 0: no lifetime running
    };
    struct Pool {
        Maker maker;
        int size = 0;
        float lifetime = 0.0f;
        std::vector<Copy> copies;
    };

    Copy* FreeCopy(Pool& pool);
    Copy* OldestCopy(Pool& pool);
    void Fail(int index, const std::string& reason) const;

    std::vector<Pool> runtime_;
};

}  // namespace platform
