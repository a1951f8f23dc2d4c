// Weapon effects: the impact of a hit by surface, bullet marks and tracers, all from the object pool.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {

class Collider;
class FPSWalker;
class ObjectPool;
class SceneObject;
struct RaycastHit;

// The effects are copies from the object pool, by pool index; an index of -1 shows nothing of that kind.
// What a copy shows (particles, a sound, a decal) is its own business: being spawned starts it.
class WeaponEffects : public Component {
public:
    static constexpr std::string_view kFleshTag = "Flesh";
    static constexpr std::string_view kHeadTag = "Head";

    Ref<ObjectPool> objectPool;  // the pools; the scene's first ObjectPool when left empty
    Ref<FPSWalker> walker;       // the player's walker: its under-water state shortens the player's tracers
    int fleshImpactPoolIndex = -1;  // impact on a collider tagged "Flesh" or "Head"
    int impactPoolIndex = -1;       // impact on any other surface
    int bulletMarkPoolIndex = -1;   // the hole a bullet leaves in a surface
    int tracerPoolIndex = -1;       // tracer rounds

    // The impact at `point` on `hitCollider`, facing along `normal`: the flesh impact for a collider tagged
    // "Flesh" or "Head", the other one for anything else. `npcAttack` and `melee` are taken for the callers'
    // sake; every hit shows the same impact.
    void ImpactEffects(const Collider* hitCollider, const Vec3& point, bool npcAttack, bool melee,
                       const Vec3& normal);
    // A bullet mark on the struck surface, turned at random about its normal and carried by the struck
    // object. A melee hit leaves none.
    void BulletMarks(const RaycastHit& hit, bool melee);
    // A tracer set off `length` ahead of `position` (`swimLength` for the player's shots under water),
    // flying along `direction`.
    void BulletTracers(const Vec3& direction, const Vec3& position, float length, float swimLength,
                       bool isPlayer);

    static bool IsFlesh(const SceneObject& object);

protected:
    void OnCreate() override;

private:
    SceneObject* Spawn(int poolIndex, const Vec3& position, const Quat& rotation);
};

}  // namespace platform
