// Registers the level script's scene fields and its by-name operations.
#include "gameplay/LevelScriptRegistration.h"

#include "gameplay/LevelScript.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/paths/SplineMove.h"

void RegisterLevelScriptComponents() {
    // killCount and isSlowMotion are run-time state; they are fields so automation can read them back.
    platform::TypeRegistry::Get()
        .Register<LevelScript>("LevelScript")
        .Field("_characters", &LevelScript::_characters)
        .Field("_sMs", &LevelScript::_sMs)
        .Field("killCount", &LevelScript::killCount)
        .Field("isDay", &LevelScript::isDay)
        .Field("isHostageLevel", &LevelScript::isHostageLevel)
        .Field("isAlerted", &LevelScript::isAlerted)
        .Field("isSlowMotion", &LevelScript::isSlowMotion)
        .Operation("startGame", &LevelScript::startGame)
        .Operation("alertAllcharacters", &LevelScript::alertAllcharacters)
        .Operation("SlowDownEnvironment", &LevelScript::SlowDownEnvironment)
        .Operation("stopsMs", &LevelScript::stopsMs);
}
