// The player rig and kit-driven enemies: CharacterDamage and AI on the root, a body part with LocationDamage.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/kit/AI.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/LocationDamage.h"
#include "tests/kit/KitFixture.h"

namespace platform {

class EnemyFixture : public KitFixture {
protected:
    EnemyFixture() {
        BuildRig();
        died_ = CharacterDamage::OnCharacterDied.Add([this] { ++diedEvents; });
    }

    // An enemy `distance` ahead of the player with the body part "<name>/Chest".
    AI& AddEnemy(float distance, const std::string& name = "Enemy") {
        SceneObject& root = scene().CreateObject(name);
        root.SetActive(false);
        root.GetTransform().SetPosition(Vec3(0.0f, 0.0f, distance));
        root.AddComponent<CharacterDamage>();
        AI& ai = root.AddComponent<AI>();
        SceneObject& chest = scene().CreateObject("Chest", &root.GetTransform());
        chest.AddComponent<LocationDamage>().aiComponent = &ai;
        root.SetActive(true);
        return ai;
    }
    static void Alert(AI& ai, float range) {
        ai.shootRange = range;
        ai.attackRange = range;
    }
    static CharacterDamage& DamageOf(const AI& ai) { return *ai.characterDamage; }
    static LocationDamage& ChestOf(const AI& ai) {
        return *ai.GetTransform().Find("Chest")->GetSceneObject().GetComponent<LocationDamage>();
    }
    static void Hit(CharacterDamage& character, float damage) {
        character.ApplyDamage(damage, math::kForward, Vec3(0.0f), nullptr, true, false, nullptr, 0.0f);
    }

    int diedEvents = 0;

private:
    ScopedConnection died_;
};

}  // namespace platform
