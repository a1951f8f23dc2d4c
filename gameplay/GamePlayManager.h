// Runs a level from its set-up to its end: the vantage pose, the objective, the rifle, the level's root and
// lighting, every gameplay event and its rule, bullet time, pausing, the level-end dialogs and where their
// buttons lead.
#pragma once

#include <memory>
#include <vector>

#include "data/Constants.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "targets/GamePlayManagerHook.h"

namespace platform {
class Button;
class Camera;
class FPSPlayer;
class Material;
class PlayerWeapons;
class SceneObject;
class Transform;
class WeaponEffects;
struct RaycastHit;
}  // namespace platform

class GamePlayUIManager;
class HeaderFooter;
class InputControl;
class LevelCompleteFail;
class LevelScript;
class ObjectiveScreen;
class PauseScrene;
class WeaponBehavior;

// One per gameplay scene. Lifecycle: created (rig at the level's vantage pose, objective screen and header
// up) → enabled (the sixteen subscriptions, in the order of OnEnable) → first frame (the level's root on,
// its sky and light, the HUD counters 0.1 s later) → playing (after the objective's start button) →
// decided (`isLevelEnd`, one or more LevelEndCR waiting) → ended (`LEVEL_END`, one dialog, the pay-out) →
// left through a button, the rewarded skip or any other scene change.
class GamePlayManager : public GamePlayManagerHook {
public:
    using LevelFailHint = SingleSceneTemplate::Constants::LevelFailHintEnum;

    platform::Ref<GamePlayUIManager> _gamePlayUIManager;  // the HUD; hidden until play begins
    platform::Ref<LevelCompleteFail> _levelFailScript;
    platform::Ref<LevelCompleteFail> _levelCompleteScript;
    platform::Ref<HeaderFooter> _headerFooterScript;
    platform::Ref<ObjectiveScreen> _objectiveScript;
    platform::Ref<PauseScrene> _pauseScript;
    platform::Ref<platform::PlayerWeapons> playerWeapons;  // told which rifle number to carry
    platform::Ref<InputControl> inputControlHandler;       // receives the HUD's fire, reload and zoom
    platform::Ref<platform::FPSPlayer> fpsPlayerScript;    // weapon camera, invulnerability, current rifle
    platform::Ref<platform::SceneObject> tarnFPSMain;      // the player rig's root
    std::vector<platform::Ref<platform::SceneObject>> _levelsArr;       // one root per level, all inactive
    std::vector<platform::Ref<platform::Transform>> _playerTransforms;  // one vantage pose per level
    std::vector<platform::Ref<platform::Camera>> cameras;  // off for bullet time; index 1 off on a death
    std::shared_ptr<platform::Material> _daySkyBox;
    std::shared_ptr<platform::Material> _nightSkyBox;
    platform::Ref<LevelScript> _currentLevelScript;  // the chosen level's script, from the first frame
    bool isLevelEnd = false;                         // the outcome is decided

    static constexpr float kSuccessDelay = 2.0f;     // an enemy kill or a player death
    static constexpr float kDefaultDelay = 3.0f;     // most outcomes
    static constexpr float kWastedShotDelay = 1.5f;  // a miss on a hostage level

    LevelScriptHook* CurrentLevelScript() const override;

    // Hands the selected rifle number to the weapon list before it starts.
    void SetGunAndItsSpecs();
    // Listener of every scripted character's death (the manager adds itself to each one's OnDie).
    void TarnCharacterDamage_onDie(platform::SceneObject* characterObj);
    // The player's death notification; it repeats while the player is dead, only the first run acts.
    void OnPlayerDeath_AK();
    // Called by the advertising hook when the skip offer's rewarded video has completed.
    void WatchVideoToSkipLevel();

    // Ambient light of day and night levels.
    static inline const platform::Vec4 kDayAmbient{1.0f, 244.0f / 255.0f, 214.0f / 255.0f, 1.0f};
    static inline const platform::Vec4 kNightAmbient{0.1323529f, 0.1323529f, 0.1323529f, 1.0f};

protected:
    // The level set-up; also clears a level end left over by a scene change no button made.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    // The back key pauses during play and resumes on the pause screen.
    void OnFrame() override;

private:
    void startGamePlay();
    void populateObjectiveScreenData();
    void LoadDayNightSettings();
    void HideRequiredObjects();
    void OnUpdateKillCount();
    void ListenToDeaths();
    void ListenToDeath(platform::SceneObject& character);

    // Subscribed handlers, in subscription order.
    void FPSPlayer_OnUpdateHealth(float val);
    void GamePlayUIManager_OnButtonDown(platform::SceneObject* obj);
    void GamePlayUIManager_OnButtonUp(platform::SceneObject* obj);
    void GamePlayUIManager_OnPauseBtnEvent();
    void LevelCompleteFail_OnLevelEndBtnEvent(platform::Button* btn);
    void ObjectiveScreen_onOBJbuttonclick(platform::Button* btn);
    void PauseScrene_onPausebuttonclick(platform::Button* btn);
    void WeaponBehavior_onBulletsUpdate(int totalBullets, int bulletsLeft);
    void WeaponBehavior_onFireOneShot();
    void WeaponBehavior_OnFirstShotMissed();
    bool WeaponBehavior_BulletTimeEffect(platform::WeaponEffects* weaponEffectsComponent,
                                         WeaponBehavior* weaponBehaviour, const platform::RaycastHit& hit,
                                         platform::SceneObject* bullet, float damageAmt,
                                         platform::Vec3 directionArg, platform::Vec3 playerPos,
                                         platform::Transform* myTransform, bool isPlayer, bool isExplosion);
    void CharacterBehaviour_OnCharacterEscaped(platform::SceneObject* character);
    void CharacterDamage_OnCharacterDied();
    void SimpleVehicle_OnEnemyCarEscaped();
    void BurstTire_OnEnemyCarAccident();
    void OnPlayerDeath_Sniper();

    bool EnemyKillCOuntHelper();
    // Guarded fail: unless decided already, decide, write the hint and start the level end.
    void FailOnce(LevelFailHint hint, float delay);
    void WriteFailHint(LevelFailHint hint);
    void PlayerKilled(LevelFailHint hint);
    void AlertHostageMechanism(bool enemy);
    // Whether a hit on `hitObject` may play as bullet time: the level's last required kill, a character
    // layer, not the third level.
    bool AcceptsBulletTime(const platform::SceneObject* hitObject) const;
    void ResumePlay();
    void LeaveLevel(SingleSceneTemplate::Constants::SceneNameEnum scene);
    // Seconds the alert effect lasts; the music pauses that long after a miss.
    static float AlertLength();
    static void ReportScore();
    static void LoadLoadingScene(bool async);
    static int NextLevel(int level);
    int Level() const;
    bool IsShowing(const platform::Component* component) const;

    platform::Routine updateGameplayUICR();
    platform::Routine LevelEndCR(float delay, bool isLevelComplete);
    platform::Routine ShowAdWithDelay();
    platform::Routine AlertEnvironment();
    platform::Routine UnPauseGP(float delay);
    platform::Routine BulletTimeEffectCompleted(platform::Ref<WeaponBehavior> weaponBehaviour);
    platform::Routine PlaySlowMo();

    std::vector<platform::ScopedConnection> deathListeners_;  // every character's OnDie and the player's
};
