// Registers the vehicles' and set pieces' scene fields and by-name operations.
#include "targets/VehicleRegistration.h"

#include "platform/animation/Animation.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/paths/SplineMove.h"
#include "platform/scene/SceneTemplate.h"
#include "targets/BreifcaseExchange.h"
#include "targets/BurstTire.h"
#include "targets/CharacterBehaviour.h"
#include "targets/ChopperWingsRotator.h"
#include "targets/GamePlayManagerHook.h"
#include "targets/HostageMechanism.h"
#include "targets/PrisonEscapeLevel.h"
#include "targets/Rotate.h"
#include "targets/SimpleVehicle.h"
#include "targets/chopperScript.h"

namespace {

// The strings are the contract with scene files and by-name calls. A C++ member can be renamed as
// long as its string stays, but a changed string no longer matches stored scenes or callers such
// as chopperScript's Invoke("AdjustParent"). SimpleVehicle's OnEnemyCarEscaped has no entry: it is
// static, while the fields here are given as pointers to per-object members.
void RegisterVehicles(platform::TypeRegistry& registry) {
    // StopCar and ReachedEndPoint_LevelFailed are bound to the car's waypoints; HitTire is called by name by
    // the rifle's hit resolution.
    registry.Register<SimpleVehicle>("SimpleVehicle")
        .Field("wheelsArray", &SimpleVehicle::wheelsArray)
        .Field("splineMoveObj", &SimpleVehicle::splineMoveObj)
        .Field("isActive", &SimpleVehicle::isActive)
        .Operation("StopCar", &SimpleVehicle::StopCar)
        .Operation("ReachedEndPoint_LevelFailed", &SimpleVehicle::ReachedEndPoint_LevelFailed)
        .Operation("TurnOffColliders", &SimpleVehicle::TurnOffColliders);
    // The trailing underscore of animation_ is part of the registered name, so scene data has to
    // spell it the same way.
    registry.Register<BurstTire>("BurstTire")
        .Field("simpleVehicleController", &BurstTire::simpleVehicleController)
        .Field("sMToBeStop", &BurstTire::sMToBeStop)
        .Field("animation_", &BurstTire::animation_)
        .Field("nameOfAnim", &BurstTire::nameOfAnim)
        .Field("isGang", &BurstTire::isGang)
        .Field("isCharacterEscaped", &BurstTire::isCharacterEscaped)
        .Field("carDoorAnim", &BurstTire::carDoorAnim)
        .Field("enemyChar", &BurstTire::enemyChar)
        .Field("gang", &BurstTire::gang)
        .Operation("HitTire", &BurstTire::HitTire);
    // The first three operations are the delayed calls of the take-off; disableSmoothFollow is for scenes.
    registry.Register<chopperScript>("chopperScript")
        .Field("chopperCamera", &chopperScript::chopperCamera)
        .Field("tpc_Player", &chopperScript::tpc_Player)
        .Field("tpc_Parent", &chopperScript::tpc_Parent)
        .Field("gunMesh", &chopperScript::gunMesh)
        .Operation("startRunning", &chopperScript::startRunning)
        .Operation("AdjustParent", &chopperScript::AdjustParent)
        .Operation("startMovingPlane", &chopperScript::startMovingPlane)
        .Operation("disableSmoothFollow", &chopperScript::disableSmoothFollow)
        .Operation("activateMeshes", &chopperScript::activateMeshes);
    // Like Rotate below, this type has values to set but no operation, so nothing on it can be
    // called by name through this registration.
    registry.Register<ChopperWingsRotator>("ChopperWingsRotator")
        .Field("speed", &ChopperWingsRotator::speed)
        .Field("maxSpeed", &ChopperWingsRotator::maxSpeed);
    // Both values start at zero and are multiplied together, so a spinner stands still until its
    // scene sets both.
    registry.Register<Rotate>("Rotate").Field("rot", &Rotate::rot).Field("speed", &Rotate::speed);
}

// GamePlayManagerHook comes ahead of PrisonEscapeLevel, whose _gpManager field refers to that
// type.
void RegisterSetPieces(platform::TypeRegistry& registry) {
    // No factory: the gameplay manager derives from it and registers itself with it as its base.
    registry.Register<GamePlayManagerHook>("GamePlayManagerHook");
    // BriefCaseExchangeWith is bound to the waypoint where the partners meet.
    registry.Register<BreifcaseExchange>("BreifcaseExchange")
        .Field("briefCase", &BreifcaseExchange::briefCase)
        .Field("talkingTime", &BreifcaseExchange::talkingTime)
        .Field("targetGuy", &BreifcaseExchange::targetGuy)
        .Operation("BriefCaseExchangeWith", &BreifcaseExchange::BriefCaseExchangeWith);
    registry.Register<HostageMechanism>("HostageMechanism")
        .Field("hostageCharacterBehaviour", &HostageMechanism::hostageCharacterBehaviour)
        .Field("enemyCharacterBehaviour", &HostageMechanism::enemyCharacterBehaviour)
        .Operation("AlertHostage", &HostageMechanism::AlertHostage)
        .Operation("AlertEnemy", &HostageMechanism::AlertEnemy);
    // The counters index and breakOuts are left out because they are run-time state that starts at
    // 0. No operation is needed either: the component subscribes to the start of play in OnEnable
    // and runs from there.
    registry.Register<PrisonEscapeLevel>("PrisonEscapeLevel")
        .Field("_gpManager", &PrisonEscapeLevel::_gpManager)
        .Field("_birthTimeInterval", &PrisonEscapeLevel::_birthTimeInterval)
        .Field("_prisonersArr", &PrisonEscapeLevel::_prisonersArr);
}

}  // namespace

// The two helpers have internal linkage, so this function is the way in from other source files. A
// new vehicle or set piece needs an entry in one of them before scenes can name it.
void RegisterVehicleAndSetPieceComponents() {
    // Bound by reference, so that the helpers add to the shared registry and not to a local copy.
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    RegisterVehicles(registry);
    RegisterSetPieces(registry);
}
