// Registers the laser sights' component types, their scene fields and their by-name operations.
#include "weapon/LaserRegistration.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/LineRenderer.h"  // the fields name the complete types
#include "weapon/LaserBeam.h"
#include "weapon/LaserScopeCSharp.h"
#include "weapon/SniperLineDrawing.h"
#include "weapon/StartFiring.h"

void RegisterLaserComponents() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    // The strings are the lookup keys for scene files and by-name calls. Changing one breaks
    // whatever refers to it, while the C++ member behind it can be renamed freely.
    registry.Register<StartFiring>("StartFiring")
        .Field("parent", &StartFiring::parent)
        .Field("mainCamTransform", &StartFiring::mainCamTransform)
        .Field("laserHandler", &StartFiring::laserHandler)
        .Operation("StartLaser", &StartFiring::StartLaser)
        .Operation("TurnOffLaser", &StartFiring::TurnOffLaser);
    // ResetTarget is what starts this laser, so its operation lets a by-name call set it off. The
    // public playerDistance and targetSpawnPoint are not fields here: the laser computes both
    // itself while it runs.
    registry.Register<LaserScopeCSharp>("LaserScopeCSharp")
        .Field("mainCamTransform", &LaserScopeCSharp::mainCamTransform)
        .Field("laserLookAtTargetSpeed", &LaserScopeCSharp::laserLookAtTargetSpeed)
        .Field("PlayerHitSpawnPointsConvergeSpeed", &LaserScopeCSharp::PlayerHitSpawnPointsConvergeSpeed)
        .Field("PlayerHitSpawnPoints", &LaserScopeCSharp::PlayerHitSpawnPoints)
        .Field("positionOfLaserHitting", &LaserScopeCSharp::positionOfLaserHitting)
        .Operation("ResetTarget", &LaserScopeCSharp::ResetTarget);
    // endEffect is not a field either, because the beam's start hook overwrites it with the
    // particle system it finds on its object or children.
    registry.Register<LaserBeam>("LaserBeam")
        .Field("laserWidth", &LaserBeam::laserWidth)
        .Field("noise", &LaserBeam::noise)
        .Field("maxLength", &LaserBeam::maxLength)
        .Field("color", &LaserBeam::color);
    registry.Register<SniperLineDrawing>("SniperLineDrawing")
        .Field("gameObject1", &SniperLineDrawing::gameObject1)
        .Field("gameObject2", &SniperLineDrawing::gameObject2)
        .Field("line", &SniperLineDrawing::line);
}
