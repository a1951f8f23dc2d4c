// Registers the characters' and their damage's component types, their scene fields and their by-name
// operations.
#include "targets/CharacterRegistration.h"

#include "platform/animation/Animation.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/AI.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/KitRegistration.h"
#include "platform/paths/SplineMove.h"
#include "targets/BreakableWithPerson.h"
#include "targets/CharacterBehaviour.h"
#include "targets/CommonCharacterBehaviour.h"
#include "targets/LocationDamageModified.h"
#include "targets/NPCCharacterBehaviour.h"
#include "targets/SimpleVehicle.h"
#include "targets/TarnCharacterDamage.h"
#include "weapon/StartFiring.h"

namespace {

// Scene files and by-name calls use these strings, so changing one breaks the scenes that hold it,
// while the C++ member can be renamed freely. State that the character sets for itself, such as
// isDead, isWalking, _spMove and _animationComp, is left out because a scene has no say in it.
// playAnimation is not registered either, so it can be reached from C++ but not by name.
void RegisterCharacterBehaviour(platform::TypeRegistry& registry) {
    registry.Register<CharacterBehaviour, CommonCharacterBehaviour>("CharacterBehaviour")
        .Field("_walkSpeed", &CharacterBehaviour::_walkSpeed)
        .Field("_runSpeed", &CharacterBehaviour::_runSpeed)
        .Field("timeBeforeWalk", &CharacterBehaviour::timeBeforeWalk)
        .Field("timeBeforeRun", &CharacterBehaviour::timeBeforeRun)
        .Field("startAnimState", &CharacterBehaviour::startAnimState)
        .Field("_alertAnimState", &CharacterBehaviour::_alertAnimState)
        .Field("_deathAnimState", &CharacterBehaviour::_deathAnimState)
        .Field("_runAnimState", &CharacterBehaviour::_runAnimState)
        .Field("type", &CharacterBehaviour::type)
        .Field("HeadshotKill", &CharacterBehaviour::HeadshotKill)
        .Field("explosiveObject", &CharacterBehaviour::explosiveObject)
        .Field("_bombDeathAnimState", &CharacterBehaviour::_bombDeathAnimState)
        .Field("isOnVehicle", &CharacterBehaviour::isOnVehicle)
        .Field("vehicleAnim", &CharacterBehaviour::vehicleAnim)
        .Field("vehicleSM", &CharacterBehaviour::vehicleSM)
        .Field("vehicleTiresScript", &CharacterBehaviour::vehicleTiresScript)
        .Field("isLaserEnemy", &CharacterBehaviour::isLaserEnemy)
        .Field("startFiringLaser", &CharacterBehaviour::startFiringLaser)
        .Operation("startCharacterBehaviour", &CharacterBehaviour::startCharacterBehaviour)
        .Operation("TarnCharacterDamage_onDie", &CharacterBehaviour::TarnCharacterDamage_onDie)
        .Operation("characterEscaped", &CharacterBehaviour::characterEscaped)
        .Operation("SlowDown", &CharacterBehaviour::SlowDown);
    // No operation is listed for this kind: it takes onAlert from the base named as the second
    // type. Dropping that base would cut the character off from alerts made by name.
    registry.Register<NPCCharacterBehaviour, CommonCharacterBehaviour>("NPCCharacterBehaviour")
        .Field("ShootRange", &NPCCharacterBehaviour::ShootRange)
        .Field("AttackRange", &NPCCharacterBehaviour::AttackRange);
}

void RegisterDamage(platform::TypeRegistry& registry) {
    // OnDie is a field here and TarnCharacterDamage_onDie an operation of CharacterBehaviour, so a
    // scene can name both ends of the link between a death and the character's reaction.
    registry.Register<TarnCharacterDamage>("TarnCharacterDamage")
        .Field("OnDie", &TarnCharacterDamage::OnDie)
        .Field("hitPoints", &TarnCharacterDamage::hitPoints);
    // myTransform is not offered to scenes, since OnEnable overwrites it each time.
    registry.Register<LocationDamageModified>("LocationDamageModified")
        .Field("AIComponent", &LocationDamageModified::AIComponent)
        .Field("isHeadShot", &LocationDamageModified::isHeadShot);
    registry.Register<BreakableWithPerson, platform::BreakableObject>("BreakableWithPerson")
        .Field("enemy", &BreakableWithPerson::enemy)
        .Operation("ApplyDamage", &BreakableWithPerson::ApplyDamage);
}

}  // namespace

void RegisterCharacterComponents() {
    // The breakable object linked to a person derives from the kit's, which must be known first; a second
    // registration of the kit changes nothing.
    platform::RegisterKitComponents();
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    // The operation is virtual: a call by name reaches either kind's override.
    registry.Register<CommonCharacterBehaviour>("CommonCharacterBehaviour")
        .Operation("onAlert", &CommonCharacterBehaviour::onAlert);
    // Has to follow the registration of CommonCharacterBehaviour above, which both types
    // registered there name as their base. RegisterDamage does not depend on it; its one derived
    // type needs only the kit.
    RegisterCharacterBehaviour(registry);
    RegisterDamage(registry);
}
