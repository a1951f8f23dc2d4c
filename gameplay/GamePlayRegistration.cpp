// Scene fields and by-name operations of the level flow's components (the level script registers itself).
#include "gameplay/GamePlayRegistration.h"

#include "frontend/HeaderFooter.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GamePlayUIManager.h"
#include "gameplay/LevelCompleteFail.h"
#include "gameplay/LevelScript.h"
#include "gameplay/LevelScriptRegistration.h"
#include "gameplay/ObjectiveScreen.h"
#include "gameplay/PauseScrene.h"
#include "input/InputControl.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Each string is the name under which scene data or a by-name call reaches the member beside it,
// so renaming a C++ member is harmless while its string stays, and changing a string cuts off
// whatever still uses the old one.
void RegisterScreens(platform::TypeRegistry& registry) {
    // The two button operations take the pressed scene object, which the HUD hands on to its
    // listeners. `UpdateText` and `updateRemainingBullets` have no entry here, so they are reached
    // from C++ and not through this table.
    registry.Register<GamePlayUIManager>("GamePlayUIManager")
        .Field("clipText", &GamePlayUIManager::clipText)
        .Field("killCountText", &GamePlayUIManager::killCountText)
        .Field("healthBar", &GamePlayUIManager::healthBar)
        .Field("healthBarFiller", &GamePlayUIManager::healthBarFiller)
        .Field("bloodImage", &GamePlayUIManager::bloodImage)
        .Field("mirrorImage", &GamePlayUIManager::mirrorImage)
        .Operation("ButtonDown", &GamePlayUIManager::ButtonDown)
        .Operation("ButtonUp", &GamePlayUIManager::ButtonUp)
        .Operation("pauseButtonAction", &GamePlayUIManager::pauseButtonAction)
        .Operation("UpdateHealthFiller", &GamePlayUIManager::UpdateHealthFiller);
    // `buttonClick` is also an operation name of the pause screen; the two don't clash because
    // each is registered under its own type.
    registry.Register<ObjectiveScreen>("ObjectiveScreen")
        .Field("objectiveText", &ObjectiveScreen::objectiveText)
        .Field("coinsText", &ObjectiveScreen::coinsText)
        .Field("xpText", &ObjectiveScreen::xpText)
        .Operation("buttonClick", &ObjectiveScreen::buttonClick);
    // The type string repeats the class's spelling exactly; altering it on one side alone would
    // break the match with scenes that name it.
    registry.Register<PauseScrene>("PauseScrene")
        .Field("gpText", &PauseScrene::gpText)
        .Operation("buttonClick", &PauseScrene::buttonClick);
    // One registration serves both level-end dialogs: the manager's `_levelFailScript` and
    // `_levelCompleteScript` are two references to this same type, told apart by which instance
    // the scene puts in each field.
    registry.Register<LevelCompleteFail>("LevelCompleteFail")
        .Field("txt_xp", &LevelCompleteFail::txt_xp)
        .Field("txt_coins", &LevelCompleteFail::txt_coins)
        .Field("txt_failHint", &LevelCompleteFail::txt_failHint)
        .Operation("LevelCompleteFail_ButtonAction", &LevelCompleteFail::LevelCompleteFail_ButtonAction)
        .Operation("showLevelComplete", &LevelCompleteFail::showLevelComplete)
        .Operation("showLevelFail", &LevelCompleteFail::showLevelFail);
}

}  // namespace

// Registers the level script first, then the four screens, and last the manager whose fields refer
// to those screens. A new scene-set reference in the manager needs its own `Field` entry below.
// `_currentLevelScript` has none because it is chosen at run time, from the first frame on.
void RegisterGamePlayComponents() {
    // Takes no registry argument, unlike `RegisterScreens`.
    RegisterLevelScriptComponents();
    // Must stay a reference, so that the entries below go into the shared registry and not into a
    // local copy.
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    RegisterScreens(registry);
    // isLevelEnd is run-time state; a field so that automation can read it back.
    registry.Register<GamePlayManager, GamePlayManagerHook>("GamePlayManager")
        .Field("_gamePlayUIManager", &GamePlayManager::_gamePlayUIManager)
        .Field("_levelFailScript", &GamePlayManager::_levelFailScript)
        .Field("_levelCompleteScript", &GamePlayManager::_levelCompleteScript)
        .Field("_headerFooterScript", &GamePlayManager::_headerFooterScript)
        .Field("_objectiveScript", &GamePlayManager::_objectiveScript)
        .Field("_pauseScript", &GamePlayManager::_pauseScript)
        .Field("playerWeapons", &GamePlayManager::playerWeapons)
        .Field("inputControlHandler", &GamePlayManager::inputControlHandler)
        .Field("fpsPlayerScript", &GamePlayManager::fpsPlayerScript)
        .Field("tarnFPSMain", &GamePlayManager::tarnFPSMain)
        .Field("_levelsArr", &GamePlayManager::_levelsArr)
        .Field("_playerTransforms", &GamePlayManager::_playerTransforms)
        .Field("cameras", &GamePlayManager::cameras)
        .Field("_daySkyBox", &GamePlayManager::_daySkyBox)
        .Field("_nightSkyBox", &GamePlayManager::_nightSkyBox)
        .Field("isLevelEnd", &GamePlayManager::isLevelEnd)
        .Operation("SetGunAndItsSpecs", &GamePlayManager::SetGunAndItsSpecs)
        .Operation("TarnCharacterDamage_onDie", &GamePlayManager::TarnCharacterDamage_onDie)
        .Operation("OnPlayerDeath_AK", &GamePlayManager::OnPlayerDeath_AK)
        .Operation("WatchVideoToSkipLevel", &GamePlayManager::WatchVideoToSkipLevel);
}
