/*
 * Runs one level from the objective screen to the end dialog, by joining the class-wide events of
 * the weapons, characters, HUD and screens to the level script. OnCreate settles the level number
 * and places the rig, startGamePlay picks the level root and listens for deaths, and the Start
 * button sets the level going. Kills, escapes and missed shots then lead to LevelEndCR, which
 * shows the dialog after a wait. Two marks matter: isLevelEnd says the result is decided, and the
 * session's LEVEL_END says the dialog stage was reached. Scene changes go through the loading
 * scene, with the destination left in the session.
 */
#include "gameplay/GamePlayManager.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "data/EconomyManager.h"
#include "data/SessionManager.h"
#include "frontend/HeaderFooter.h"
#include "gameplay/GamePlayUIManager.h"
#include "gameplay/LevelCompleteFail.h"
#include "gameplay/LevelScript.h"
#include "gameplay/ObjectiveScreen.h"
#include "gameplay/PauseScrene.h"
#include "input/InputControl.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/kit/AI.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/DovAdSdkHelper.h"
#include "targets/BurstTire.h"
#include "targets/CharacterBehaviour.h"
#include "targets/HostageMechanism.h"
#include "targets/LocationDamageModified.h"
#include "targets/SimpleVehicle.h"
#include "targets/TarnCharacterDamage.h"
#include "weapon/Bullet.h"
#include "weapon/LaserScopeCSharp.h"
#include "weapon/WeaponBehavior.h"

using SingleSceneTemplate::Constants;
using SingleSceneTemplate::EconomyManager;
using Music = SoundManager::Music;
using MusicState = SoundManager::MusicState;
using FX = SoundManager::FX;
using SceneName = Constants::SceneNameEnum;

namespace {

constexpr float kHudRefreshDelay = 0.1f;  // the rifle has set its clip by then
constexpr float kAlertAfterShot = 2.0f;
constexpr float kAdAfterLevelEnd = 1.0f;
constexpr int kLevelEndAd = 2;
constexpr int kHomeAd = 1;
constexpr int kPauseAd = 3;
constexpr int kNoBulletTimeLevel = 2;  // the third level never plays bullet time
constexpr float kMuzzleFlashAfterBulletTime = 0.4f;
constexpr float kSlowMoSoundDelay = 3.0f;
constexpr const char* kBulletHolderName = "BulletHolder";
constexpr const char* kBackKey = "Back Key";  // the device's back key (content/config/input.json)

// A null button matches no tag, so the handlers need no null test of their own.
bool HasTag(const platform::Button* btn, std::string_view tag) {
    return btn != nullptr && btn->GetSceneObject().CompareTag(tag);
}

// Switches the whole object that holds the component, not just the component; an unset reference
// is skipped.
template <typename T>
void SetShown(const platform::Ref<T>& component, bool shown) {
    if (component) {
        component->GetSceneObject().SetActive(shown);
    }
}

// Level numbers start at 0, so a table of 30 levels gives 29.
int LastLevel() {
    return static_cast<int>(EconomyManager::_killCountArr.size()) - 1;
}

}  // namespace

LevelScriptHook* GamePlayManager::CurrentLevelScript() const {
    return _currentLevelScript.Get();
}

// The number is read from the session each time, so it follows a change made there. It starts at
// 0; log messages add one.
int GamePlayManager::Level() const {
    return SessionManager::Get().currentLevelNumber;
}

// An active object under an inactive parent does not count as showing.
bool GamePlayManager::IsShowing(const platform::Component* component) const {
    return component != nullptr && component->GetSceneObject().IsActiveInHierarchy();
}

// ---- Set-up ----

void GamePlayManager::OnCreate() {
    // SessionManager outlives the scene: a level entered while an earlier one's end is still marked (left
    // by the back key, a rewarded skip or any load no dialog button made) would never show its dialog.
    SessionManager::Get().LEVEL_END = false;
    const int level = Level();
    // The level tables are indexed by Level() without further tests, so a bad number must be
    // replaced here, before anything reads them.
    if (level < 0 || level > LastLevel()) {
        platform::Log::Error("gameplay: level " + std::to_string(level) +
                             " is outside the level tables; level 1 is played");
        SessionManager::Get().currentLevelNumber = 0;
    }
    // Level() is read anew because the number may just have been reset. A short pose list or an
    // empty entry is logged, and the level goes on from where the rig stands.
    if (tarnFPSMain && Level() < static_cast<int>(_playerTransforms.size()) && _playerTransforms[Level()]) {
        platform::Transform& rig = tarnFPSMain->GetTransform();
        rig.SetPosition(_playerTransforms[Level()]->GetPosition());
        rig.SetRotation(_playerTransforms[Level()]->GetRotation());
    } else {
        platform::Log::Error("gameplay: no vantage pose for level " + std::to_string(Level() + 1) +
                             " (_playerTransforms) or no rig (tarnFPSMain); the rig stays where it is");
    }
    // The weapon camera stays off behind the objective screen; the Start press turns it on again.
    if (fpsPlayerScript && fpsPlayerScript->weaponCameraObj) {
        fpsPlayerScript->weaponCameraObj->SetActive(false);
    }
    // The model is handed over before the screen is activated, so the screen has its text and
    // rewards from the moment it appears.
    populateObjectiveScreenData();
    SetShown(_objectiveScript, true);
    SetShown(_headerFooterScript, true);
    SetGunAndItsSpecs();
    SoundManager::SetMusic(Music::Loading, MusicState::Stop);
}

void GamePlayManager::populateObjectiveScreenData() {
    auto model = std::make_shared<ObjectiveScreenModel>();
    model->objectiveTxt = std::string(EconomyManager::_objectiveTxts[Level()]);
    model->coins = EconomyManager::_coinsArr[Level()];
    model->rewardXP = EconomyManager::_xpArr[Level()];
    if (_objectiveScript) {
        _objectiveScript->_dataModel = std::move(model);
    }
}

void GamePlayManager::SetGunAndItsSpecs() {
    if (playerWeapons) {
        // This is the weapon number the store writes, which is the store index plus one.
        playerWeapons->firstWeapon = SessionManager::Get().currentSelectedGunIndex;
    }
}

// These events belong to their classes and not to the scene, so a handler left attached would
// outlive this manager. An event added here needs its matching removal in OnDisable.
void GamePlayManager::OnEnable() {
    platform::FPSPlayer::OnUpdateHealth.Add(this, &GamePlayManager::FPSPlayer_OnUpdateHealth);
    GamePlayUIManager::OnButtonDown.Add(this, &GamePlayManager::GamePlayUIManager_OnButtonDown);
    GamePlayUIManager::OnButtonUp.Add(this, &GamePlayManager::GamePlayUIManager_OnButtonUp);
    GamePlayUIManager::OnPauseBtnEvent.Add(this, &GamePlayManager::GamePlayUIManager_OnPauseBtnEvent);
    LevelCompleteFail::OnLevelEndBtnEvent.Add(this, &GamePlayManager::LevelCompleteFail_OnLevelEndBtnEvent);
    ObjectiveScreen::onOBJbuttonclick.Add(this, &GamePlayManager::ObjectiveScreen_onOBJbuttonclick);
    PauseScrene::onPausebuttonclick.Add(this, &GamePlayManager::PauseScrene_onPausebuttonclick);
    WeaponBehavior::onBulletsUpdate.Add(this, &GamePlayManager::WeaponBehavior_onBulletsUpdate);
    WeaponBehavior::onFireOneShot.Add(this, &GamePlayManager::WeaponBehavior_onFireOneShot);
    WeaponBehavior::OnFirstShotMissed.Add(this, &GamePlayManager::WeaponBehavior_OnFirstShotMissed);
    WeaponBehavior::BulletTimeEffect.Add(this, &GamePlayManager::WeaponBehavior_BulletTimeEffect);
    CharacterBehaviour::OnCharacterEscaped.Add(this, &GamePlayManager::CharacterBehaviour_OnCharacterEscaped);
    platform::CharacterDamage::OnCharacterDied.Add(this, &GamePlayManager::CharacterDamage_OnCharacterDied);
    SimpleVehicle::OnEnemyCarEscaped.Add(this, &GamePlayManager::SimpleVehicle_OnEnemyCarEscaped);
    BurstTire::OnEnemyCarAccident.Add(this, &GamePlayManager::BurstTire_OnEnemyCarAccident);
    // Despite its name, this event is handled as the player's death by a sniper and fails the
    // level.
    LaserScopeCSharp::OnCharacterDied.Add(this, &GamePlayManager::OnPlayerDeath_Sniper);
}

void GamePlayManager::OnDisable() {
    platform::FPSPlayer::OnUpdateHealth.Remove(this, &GamePlayManager::FPSPlayer_OnUpdateHealth);
    GamePlayUIManager::OnButtonDown.Remove(this, &GamePlayManager::GamePlayUIManager_OnButtonDown);
    GamePlayUIManager::OnButtonUp.Remove(this, &GamePlayManager::GamePlayUIManager_OnButtonUp);
    GamePlayUIManager::OnPauseBtnEvent.Remove(this, &GamePlayManager::GamePlayUIManager_OnPauseBtnEvent);
    LevelCompleteFail::OnLevelEndBtnEvent.Remove(this,
                                                 &GamePlayManager::LevelCompleteFail_OnLevelEndBtnEvent);
    ObjectiveScreen::onOBJbuttonclick.Remove(this, &GamePlayManager::ObjectiveScreen_onOBJbuttonclick);
    PauseScrene::onPausebuttonclick.Remove(this, &GamePlayManager::PauseScrene_onPausebuttonclick);
    WeaponBehavior::onBulletsUpdate.Remove(this, &GamePlayManager::WeaponBehavior_onBulletsUpdate);
    WeaponBehavior::onFireOneShot.Remove(this, &GamePlayManager::WeaponBehavior_onFireOneShot);
    WeaponBehavior::OnFirstShotMissed.Remove(this, &GamePlayManager::WeaponBehavior_OnFirstShotMissed);
    WeaponBehavior::BulletTimeEffect.Remove(this, &GamePlayManager::WeaponBehavior_BulletTimeEffect);
    CharacterBehaviour::OnCharacterEscaped.Remove(this,
                                                  &GamePlayManager::CharacterBehaviour_OnCharacterEscaped);
    platform::CharacterDamage::OnCharacterDied.Remove(this,
                                                      &GamePlayManager::CharacterDamage_OnCharacterDied);
    SimpleVehicle::OnEnemyCarEscaped.Remove(this, &GamePlayManager::SimpleVehicle_OnEnemyCarEscaped);
    BurstTire::OnEnemyCarAccident.Remove(this, &GamePlayManager::BurstTire_OnEnemyCarAccident);
    LaserScopeCSharp::OnCharacterDied.Remove(this, &GamePlayManager::OnPlayerDeath_Sniper);
    // The death listeners are lambdas with no method to remove by name, so they are dropped
    // through the handles kept in this list.
    deathListeners_.clear();
}

void GamePlayManager::OnFirstFrame() {
    startGamePlay();
}

// Once: by the scene's first frame, or before it by a Start pressed as the objective first shows.
void GamePlayManager::startGamePlay() {
    // The level script doubles as the mark that set-up is done. If no root or script was found it
    // stays empty, and the Start press tries once more.
    if (_currentLevelScript) {
        return;
    }
    // A level beyond the end of the list is treated like an empty entry, so both give the same
    // message.
    platform::SceneObject* root =
        Level() < static_cast<int>(_levelsArr.size()) ? _levelsArr[Level()].Get() : nullptr;
    if (root == nullptr) {
        platform::Log::Error("gameplay: no root object for level " + std::to_string(Level() + 1) +
                             " (_levelsArr); nothing to play");
        return;
    }
    root->SetActive(true);
    _currentLevelScript = root->GetComponent<LevelScript>();
    if (!_currentLevelScript) {
        platform::Log::Error("gameplay: level root '" + root->GetName() +
                             "' has no LevelScript; nothing to play");
        return;
    }
    // The next two calls use the level script without testing it, so they must stay below the
    // checks above.
    ListenToDeaths();
    LoadDayNightSettings();
    StartRoutine(updateGameplayUICR(), "updateGameplayUICR");
}

// Scene-bound OnDie lists are replaced, not merged, when a level object restates them, so the manager joins
// each character's list in code; prisoners made during play join as the level script adds them.
void GamePlayManager::ListenToDeaths() {
    // Emptying the list first keeps a repeated call from counting one death twice.
    deathListeners_.clear();
    for (const auto& character : _currentLevelScript->_characters) {
        if (character) {
            ListenToDeath(*character);
        }
    }
    // Characters added later get the same listener as those found at the start, so their deaths
    // count too.
    deathListeners_.emplace_back(_currentLevelScript->onCharacterAdded.Add(
        [this](platform::SceneObject& character) { ListenToDeath(character); }));
    if (fpsPlayerScript) {
        deathListeners_.emplace_back(fpsPlayerScript->onDeath.AddListener([this] { OnPlayerDeath_AK(); }));
    }
}

// Characters without this damage component are passed over here; those of the kit report through
// CharacterDamage_OnCharacterDied.
void GamePlayManager::ListenToDeath(platform::SceneObject& character) {
    if (auto* damage = character.GetComponent<TarnCharacterDamage>()) {
        // The listener holds a reference and tests it when the death comes, so a character
        // destroyed in the meantime is skipped.
        platform::Ref<platform::SceneObject> object(&character);
        deathListeners_.emplace_back(damage->OnDie.AddListener([this, object] {
            if (object) {
                TarnCharacterDamage_onDie(object.Get());
            }
        }));
    }
}

void GamePlayManager::LoadDayNightSettings() {
    // One flag picks both the sky and the ambient light, so the two cannot disagree.
    const bool day = _currentLevelScript->isDay;
    platform::RenderSettings::SetSkybox(day ? _daySkyBox : _nightSkyBox);
    platform::RenderSettings::SetAmbientLight(day ? kDayAmbient : kNightAmbient);
}

platform::Routine GamePlayManager::updateGameplayUICR() {
    co_await platform::WaitForSeconds{kHudRefreshDelay};
    // The cast gives null for a weapon that is not a WeaponBehavior. The bullet display is then
    // left alone, but the kill count below is still written.
    auto* rifle = fpsPlayerScript ? dynamic_cast<WeaponBehavior*>(fpsPlayerScript->CurrentWeapon()) : nullptr;
    if (rifle != nullptr && _gamePlayUIManager) {
        _gamePlayUIManager->updateRemainingBullets(rifle->bulletsPerClip, rifle->bulletsLeft);
    }
    OnUpdateKillCount();
}

void GamePlayManager::OnUpdateKillCount() {
    if (_gamePlayUIManager && _currentLevelScript) {
        // With one kill made of three needed, the HUD reads 1/3.
        _gamePlayUIManager->UpdateText("Kills", std::to_string(_currentLevelScript->killCount) + "/" +
                                                    std::to_string(EconomyManager::_killCountArr[Level()]));
    }
}

// The HUD and every listed camera go off, leaving the view to the flying bullet's own camera.
void GamePlayManager::HideRequiredObjects() {
    SetShown(_gamePlayUIManager, false);
    for (const auto& camera : cameras) {
        if (camera) {
            camera->SetEnabled(false);
        }
    }
}

// ---- Level end ----

platform::Routine GamePlayManager::LevelEndCR(float delay, bool isLevelComplete) {
    // Several of these routines can be waiting at once, each with its own delay and result. The
    // first to wake decides which dialog is shown, and the others find LEVEL_END set and leave.
    co_await platform::WaitForSeconds{delay};
    SessionManager& session = SessionManager::Get();
    if (session.LEVEL_END) {
        co_return;
    }
    // Besides stopping later end routines, this keeps the back key from opening the pause screen
    // over the dialog.
    session.LEVEL_END = true;
    SoundManager::SetMusic(Music::GamePlay, MusicState::Stop);
    SoundManager::StopFX(FX::Alert);
    LevelCompleteFail* dialog = isLevelComplete ? _levelCompleteScript.Get() : _levelFailScript.Get();
    if (dialog == nullptr) {
        platform::Log::Error(std::string("gameplay: no level-") + (isLevelComplete ? "complete" : "fail") +
                             " dialog in the scene");
    } else {
        // The dialog's object is activated before the dialog is told which result to present.
        dialog->GetSceneObject().SetActive(true);
        if (isLevelComplete) {
            dialog->showLevelComplete();
        } else {
            dialog->showLevelFail();
        }
    }
    // The ad is scheduled even when the dialog is absent.
    StartRoutine(ShowAdWithDelay(), "ShowAdWithDelay");
}

platform::Routine GamePlayManager::ShowAdWithDelay() {
    co_await platform::WaitForSeconds{kAdAfterLevelEnd};
    DovAdSdkHelper::ShowAd(kLevelEndAd);
}

// The hint goes into the fail dialog while that is still hidden, so the text is in place when
// LevelEndCR shows it.
void GamePlayManager::WriteFailHint(LevelFailHint hint) {
    if (_levelFailScript && _levelFailScript->txt_failHint) {
        _levelFailScript->txt_failHint->SetText(std::string(Constants::LevelFailHintTexts(hint)));
    }
}

// The first failure wins: later ones change neither the hint nor the wait. The result is marked at
// once, before the delay, so events arriving during the wait cannot start a second failure through
// here.
void GamePlayManager::FailOnce(LevelFailHint hint, float delay) {
    if (isLevelEnd) {
        return;
    }
    isLevelEnd = true;
    WriteFailHint(hint);
    StartRoutine(LevelEndCR(delay, false));
}

// ---- Deaths, escapes and the car ----

bool GamePlayManager::EnemyKillCOuntHelper() {
    // The kill is counted before the comparison. With three needed, the third kill gives true, and
    // so does a fourth.
    _currentLevelScript->killCount += 1;
    OnUpdateKillCount();
    return _currentLevelScript->killCount >= EconomyManager::_killCountArr[Level()];
}

// True alerts the enemy side, after a civilian's death; false alerts the hostage side, after a
// valid enemy kill. Levels without hostages ignore both.
void GamePlayManager::AlertHostageMechanism(bool enemy) {
    if (!_currentLevelScript->isHostageLevel) {
        return;
    }
    if (auto* hostage = _currentLevelScript->GetSceneObject().GetComponent<HostageMechanism>()) {
        if (enemy) {
            hostage->AlertEnemy();
        } else {
            hostage->AlertHostage();
        }
    }
}

void GamePlayManager::TarnCharacterDamage_onDie(platform::SceneObject* characterObj) {
    if (characterObj == nullptr || !_currentLevelScript) {
        return;
    }
    // The dead character leaves the level's list before anything else, so this holds even if it
    // has no behaviour component and the method stops early.
    std::erase_if(
        _currentLevelScript->_characters,
        [characterObj](const platform::Ref<platform::SceneObject>& c) { return c.Get() == characterObj; });
    auto* behaviour = characterObj->GetComponent<CharacterBehaviour>();
    auto* damage = characterObj->GetComponent<TarnCharacterDamage>();
    if (behaviour == nullptr) {
        platform::Log::Warning("gameplay: '" + characterObj->GetName() +
                               "' died without a CharacterBehaviour");
        return;
    }
    switch (behaviour->type) {
        case CharacterTypeEnum::CIVILIANFEMALE:
        case CharacterTypeEnum::CIVILIANMALE:
            // FailOnce does nothing if the level is already decided, but the hostage mechanism is
            // still alerted.
            FailOnce(LevelFailHint::INNOCENTKILL, kDefaultDelay);
            AlertHostageMechanism(true);
            break;
        case CharacterTypeEnum::ENEMY: {
            // The level may veto the kill through this event. An empty answer counts as no
            // objection.
            const std::optional<bool> wrong = onWrongEnemyKilled.Invoke(characterObj);
            if (wrong.value_or(false)) {
                FailOnce(LevelFailHint::WRONG_GUY, kDefaultDelay);
            } else if (behaviour->HeadshotKill && (damage == nullptr || !damage->hitHeadShot)) {
                // A required headshot is missed when the damage component is absent or did not
                // record one. Neither this kill nor a wrong enemy is added to the count.
                FailOnce(LevelFailHint::HEADSHOT, kDefaultDelay);
            } else {
                // The hostage side is alerted for every valid kill, not just the last one needed.
                AlertHostageMechanism(false);
                // NOTE: as designed this path neither tests nor sets isLevelEnd: the last kill wins even
                // after a failure was decided, if its shorter wait ends first.
                if (EnemyKillCOuntHelper()) {
                    StartRoutine(LevelEndCR(kSuccessDelay, true));
                }
            }
            break;
        }
        case CharacterTypeEnum::POLICE:
            FailOnce(LevelFailHint::POLICE_KILL, kDefaultDelay);
            break;
    }
}

void GamePlayManager::CharacterDamage_OnCharacterDied() {
    if (!_currentLevelScript) {
        return;
    }
    // The count comes first in the condition so that it runs even after the level was decided.
    // Swapping the two tests would lose such kills from the HUD and the total.
    if (EnemyKillCOuntHelper() && !isLevelEnd) {
        isLevelEnd = true;
        StartRoutine(LevelEndCR(kDefaultDelay, true));
    }
}

// Which character escaped makes no difference; one is enough to fail.
void GamePlayManager::CharacterBehaviour_OnCharacterEscaped(platform::SceneObject*) {
    FailOnce(LevelFailHint::CRIMINAL_ESCAPED, kDefaultDelay);
}

void GamePlayManager::SimpleVehicle_OnEnemyCarEscaped() {
    FailOnce(LevelFailHint::CRIMINAL_CAR_ESCAPED, kDefaultDelay);
}

void GamePlayManager::BurstTire_OnEnemyCarAccident() {
    // Wrecking the car wins the level whatever the kill count, unless a result was already
    // decided.
    if (isLevelEnd) {
        return;
    }
    isLevelEnd = true;
    StartRoutine(LevelEndCR(kDefaultDelay, true));
}

void GamePlayManager::OnPlayerDeath_Sniper() {
    PlayerKilled(LevelFailHint::SNIPER_DEATH);
}

void GamePlayManager::OnPlayerDeath_AK() {
    PlayerKilled(LevelFailHint::PLAYER_DEATH);
}

// Works like FailOnce with the broken glass added, and waits kSuccessDelay although it is a
// failure. The guard also keeps the glass from breaking again when a second death report arrives.
void GamePlayManager::PlayerKilled(LevelFailHint hint) {
    if (isLevelEnd) {
        return;
    }
    isLevelEnd = true;
    WriteFailHint(hint);
    SoundManager::PlayFX(FX::GlassBreak);
    if (_gamePlayUIManager && _gamePlayUIManager->mirrorImage) {
        _gamePlayUIManager->mirrorImage->SetActive(true);
    }
    // Only the second camera is turned off, and a shorter list is accepted.
    if (cameras.size() > 1 && cameras[1]) {
        cameras[1]->SetEnabled(false);
    }
    StartRoutine(LevelEndCR(kSuccessDelay, false));
}

void GamePlayManager::FPSPlayer_OnUpdateHealth(float val) {
    if (!_gamePlayUIManager) {
        return;
    }
    _gamePlayUIManager->UpdateHealthFiller(val);
    // The blood picture is only ever turned on here; health that rises again does not hide it.
    if (val <= 0.0f && _gamePlayUIManager->bloodImage) {
        _gamePlayUIManager->bloodImage->SetActive(true);
    }
}

// ---- Shots ----

platform::Routine GamePlayManager::AlertEnvironment() {
    // Every shot starts its own wait, so two shots half a second apart alert the level twice, at 2
    // and 2.5 seconds after the first. The script is tested after the wait, not before.
    co_await platform::WaitForSeconds{kAlertAfterShot};
    if (_currentLevelScript) {
        _currentLevelScript->alertAllcharacters();
    }
}

platform::Routine GamePlayManager::UnPauseGP(float delay) {
    co_await platform::WaitForSeconds{delay};
    // If the level was decided during the wait, the music stays paused until the level end stops
    // it.
    if (!isLevelEnd) {
        SoundManager::SetMusic(Music::GamePlay, MusicState::UnPause);
    }
}

void GamePlayManager::WeaponBehavior_onFireOneShot() {
    StartRoutine(AlertEnvironment());
}

void GamePlayManager::WeaponBehavior_OnFirstShotMissed() {
    SoundManager::PlayFX(FX::Alert);
    SoundManager::SetMusic(Music::GamePlay, MusicState::Pause);
    // The music stays silent for as long as the alert sounds. With no alert clip the length is 0
    // and nothing holds it back.
    StartRoutine(UnPauseGP(AlertLength()));
    // On a hostage level one missed shot costs the level; on others it only raises the alarm.
    if (_currentLevelScript && _currentLevelScript->isHostageLevel) {
        // NOTE: as designed the wasted bullet does not test isLevelEnd: its short wait may win over a
        // success decided just before.
        isLevelEnd = true;
        // This replaces a hint written by an earlier failure.
        WriteFailHint(LevelFailHint::WASTED_BULLET);
        StartRoutine(LevelEndCR(kWastedShotDelay, false));
    }
}

void GamePlayManager::WeaponBehavior_onBulletsUpdate(int totalBullets, int bulletsLeft) {
    if (_gamePlayUIManager) {
        _gamePlayUIManager->updateRemainingBullets(totalBullets, bulletsLeft);
    }
}

float GamePlayManager::AlertLength() {
    // Each link of the chain may be missing, and the answer is then 0, so callers can use it as a
    // delay without a test.
    const SoundManager* sounds = SoundManager::Instance.Get();
    const platform::AudioSource* alert = sounds != nullptr ? sounds->alert.Get() : nullptr;
    return alert != nullptr && alert->GetClip() ? static_cast<float>(alert->GetClip()->Length()) : 0.0f;
}

namespace {

// A body that is already dead can take the bullet but never die of it: no kill would end the slow motion.
bool StrikesTheLiving(const platform::SceneObject& bodyPart) {
    // The component is looked up through the parents because a shot hits a body part, while the
    // hit points sit on the character.
    if (const auto* scripted = bodyPart.GetComponentInParent<TarnCharacterDamage>()) {
        return scripted->hitPoints > 0.0f;
    }
    const platform::CharacterDamage* kit = bodyPart.GetComponent<platform::CharacterDamage>();
    // A part without kit damage of its own can still lead to it through its AI component.
    if (const auto* part = bodyPart.GetComponent<LocationDamageModified>();
        kit == nullptr && part != nullptr) {
        if (const platform::AI* ai = part->AIComponent.Get()) {
            kit = ai->characterDamage.Get();
        }
    }
    // When no damage component turns up, the target counts as living.
    return kit == nullptr || !kit->IsDead();
}

}  // namespace

bool GamePlayManager::AcceptsBulletTime(const platform::SceneObject* hitObject) const {
    if (!_currentLevelScript || hitObject == nullptr) {
        return false;
    }
    const int layer = hitObject->GetLayer();
    // Only the deciding shot qualifies. With three kills needed, it is accepted at a count of 2,
    // and refused at 1 or at 3. The hit must also be on one of the two character layers.
    return _currentLevelScript->killCount + 1 == EconomyManager::_killCountArr[Level()] &&
           (layer == WeaponBehavior::kCharacterLayer || layer == WeaponBehavior::kKitCharacterLayer) &&
           Level() != kNoBulletTimeLevel && StrikesTheLiving(*hitObject);
}

// The decisive shot flies as a visible bullet with its own camera; the bullet applies the damage on arrival.
bool GamePlayManager::WeaponBehavior_BulletTimeEffect(platform::WeaponEffects* weaponEffectsComponent,
                                                      WeaponBehavior* weaponBehaviour,
                                                      const platform::RaycastHit& hit,
                                                      platform::SceneObject* bullet, float damageAmt,
                                                      platform::Vec3 directionArg, platform::Vec3 playerPos,
                                                      platform::Transform* myTransform, bool isPlayer,
                                                      bool isExplosion) {
    // All tests come before the first effect, so a false answer leaves the weapon, the sound and
    // the scene as they were. Past this point the shot belongs to the bullet.
    Bullet* flight = bullet != nullptr ? bullet->GetComponent<Bullet>() : nullptr;
    if (!AcceptsBulletTime(hit.object.Get()) || weaponBehaviour == nullptr || flight == nullptr) {
        return false;
    }
    SoundManager::PlayFX(FX::Fire);
    if (weaponBehaviour->weaponMesh) {
        if (auto* clips = weaponBehaviour->weaponMesh->GetComponent<platform::Animation>()) {
            clips->Stop();
        }
    }
    // The weapon is switched off for the flight, so this manager puts out its muzzle flash through
    // the routine started next.
    weaponBehaviour->SetEnabled(false);
    StartRoutine(BulletTimeEffectCompleted(weaponBehaviour));
    _currentLevelScript->SlowDownEnvironment();
    SoundManager::SetMusic(Music::GamePlay, MusicState::Pause);
    SoundManager::StopFX(FX::Alert);
    StartRoutine(PlaySlowMo());
    // The player must not die while the bullet is in the air, as that would decide the level as a
    // failure before the kill lands.
    if (fpsPlayerScript) {
        fpsPlayerScript->invulnerable = true;
    }
    HideRequiredObjects();
    platform::SceneObject& holder = GetSceneObject().GetScene().CreateObject(kBulletHolderName);
    // The holder takes the bullet's pose before the bullet becomes its child, so the two start out
    // aligned.
    holder.GetTransform().SetRotation(bullet->GetTransform().GetRotation());
    holder.GetTransform().SetPosition(bullet->GetTransform().GetPosition());
    bullet->GetTransform().SetParent(&holder.GetTransform(), true);
    bullet->SetActive(true);
    // The flight needs the whole hit, since the damage is dealt on arrival and not here.
    flight->SetAttributes(weaponEffectsComponent, hit, damageAmt, directionArg, playerPos, myTransform,
                          isPlayer, isExplosion);
    return true;
}

platform::Routine GamePlayManager::BulletTimeEffectCompleted(platform::Ref<WeaponBehavior> weaponBehaviour) {
    // The weapon is passed as a reference held by the routine, and tested after the wait because
    // it may be gone by then.
    co_await platform::WaitForSeconds{kMuzzleFlashAfterBulletTime};
    if (weaponBehaviour && weaponBehaviour->muzzleFlash) {
        weaponBehaviour->muzzleFlash->GetSceneObject().SetActive(false);
    }
}

platform::Routine GamePlayManager::PlaySlowMo() {
    co_await platform::WaitForSeconds{kSlowMoSoundDelay};
    SoundManager::PlayFX(FX::SlowMo);
}

// ---- The HUD, the screens and the dialogs ----

void GamePlayManager::GamePlayUIManager_OnButtonDown(platform::SceneObject* obj) {
    if (inputControlHandler) {
        inputControlHandler->ButtonDown(obj);
    }
}

void GamePlayManager::GamePlayUIManager_OnButtonUp(platform::SceneObject* obj) {
    if (inputControlHandler) {
        inputControlHandler->ButtonUp(obj);
    }
}

void GamePlayManager::GamePlayUIManager_OnPauseBtnEvent() {
    SoundManager::PlayFX(FX::ButtonClick);
    // A scale of 0 stops game time behind the pause screen. ResumePlay sets it back to 1 and
    // undoes the other steps.
    platform::Time::SetScale(0.0f);
    SoundManager::SetMusic(Music::GamePlay, MusicState::Pause);
    // The objective text is written before the screen is shown, so an older text never appears.
    if (_pauseScript && _pauseScript->gpText) {
        _pauseScript->gpText->SetText(std::string(EconomyManager::_objectiveTxts[Level()]));
    }
    SetShown(_pauseScript, true);
    DovAdSdkHelper::ShowAd(kPauseAd);
}

void GamePlayManager::ObjectiveScreen_onOBJbuttonclick(platform::Button* btn) {
    SoundManager::PlayFX(FX::ButtonClick);
    // Other buttons of the objective screen only make the click sound.
    if (!HasTag(btn, Constants::TAG_BTN_OBJECTIVE_START)) {
        return;
    }
    // The objective shows from the scene's creation: a press on the frame it first appears comes before the
    // scene's first frame, which chooses the level, and the level's characters would never have set off.
    startGamePlay();
    // Listeners hear of the start once the level has been picked, but before the screens change
    // and the level script starts.
    OnStartGamePlay.Raise();
    SetShown(_objectiveScript, false);
    SetShown(_headerFooterScript, false);
    SetShown(_gamePlayUIManager, true);
    if (fpsPlayerScript && fpsPlayerScript->weaponCameraObj) {
        fpsPlayerScript->weaponCameraObj->SetActive(true);
    }
    // When no level was found the screens still change, and nothing is set going.
    if (_currentLevelScript) {
        _currentLevelScript->startGame();
    }
    SoundManager::SetMusic(Music::GamePlay, MusicState::Play);
}

void GamePlayManager::ReportScore() {
    // The total comes from the header, so without one no score is sent.
    if (HeaderFooter* header = HeaderFooter::Instance.Get()) {
        DovAdSdkHelper::SubmitScore(Constants::GetLeaderBoardID(), header->TotalKills());
    }
}

// Callers put the destination into the session's loadingSceneIndex before calling this.
void GamePlayManager::LoadLoadingScene(bool async) {
    const std::string_view name = Constants::SceneName(SceneName::LoadingScene);
    platform::SceneManager& scenes = platform::Engine::Current().GetScenes();
    if (async) {
        scenes.LoadAsync(name);
    } else {
        scenes.Load(name);
    }
}

int GamePlayManager::NextLevel(int level) {
    // After the last level play returns to the first: with 30 levels, 28 leads to 29 and 29 leads
    // to 0.
    return level + 1 > LastLevel() ? 0 : level + 1;
}

void GamePlayManager::ResumePlay() {
    platform::Time::SetScale(1.0f);
    SetShown(_pauseScript, false);
    SoundManager::SetMusic(Music::GamePlay, MusicState::UnPause);
}

// Home and restart from the pause screen: the kills made so far count unless the level was decided.
void GamePlayManager::LeaveLevel(SceneName scene) {
    SessionManager& session = SessionManager::Get();
    // The session outlives the scene, so the mark is cleared before the next level can find it
    // set.
    session.LEVEL_END = false;
    session.loadingSceneIndex = scene;
    LoadLoadingScene(false);
    HeaderFooter* header = HeaderFooter::Instance.Get();
    // The kills are added before ReportScore, so the score sent includes them: a total of 40 with
    // 2 kills here is reported as 42. Once isLevelEnd is set they are not added here.
    if (!isLevelEnd && header != nullptr && _currentLevelScript) {
        header->TotalKills(header->TotalKills() + _currentLevelScript->killCount);
    }
    ReportScore();
    SoundManager::SetMusic(Music::GamePlay, MusicState::Stop);
}

void GamePlayManager::PauseScrene_onPausebuttonclick(platform::Button* btn) {
    SoundManager::PlayFX(FX::ButtonClick);
    // A button with none of the three tags only makes the click sound.
    if (HasTag(btn, Constants::TAG_BTN_PAUSE_RESUME)) {
        ResumePlay();
    } else if (HasTag(btn, Constants::TAG_BTN_PAUSE_HOME)) {
        SessionManager::Get().screenNo = 0;
        LeaveLevel(SceneName::MainMenu);
        DovAdSdkHelper::ShowAd(kHomeAd);
    } else if (HasTag(btn, Constants::TAG_BTN_PAUSE_RESTART)) {
        LeaveLevel(SceneName::GamePlayScene);
    }
}

void GamePlayManager::LevelCompleteFail_OnLevelEndBtnEvent(platform::Button* btn) {
    SoundManager::PlayFX(FX::ButtonClick);
    SessionManager& session = SessionManager::Get();
    if (HasTag(btn, Constants::TAG_BTN_LVLEND_RETRY)) {
        session.loadingSceneIndex = SceneName::GamePlayScene;
        session.LEVEL_END = false;
    } else if (HasTag(btn, Constants::TAG_BTN_LVLEND_HOME)) {
        session.LEVEL_END = false;
        session.screenNo = 0;
        session.loadingSceneIndex = SceneName::MainMenu;
        DovAdSdkHelper::ShowAd(kHomeAd);
    } else if (HasTag(btn, Constants::TAG_BTN_LVLEND_NEXT)) {
        session.LEVEL_END = false;
        session.screenNo = 1;
        // The level number moves on before the load, so the following scene reads the new one.
        session.currentLevelNumber = NextLevel(session.currentLevelNumber);
        session.loadingSceneIndex = SceneName::MainMenu;
    }
    // The score goes out on every way off the dialog, not just after a win.
    ReportScore();
    LoadLoadingScene(true);
}

void GamePlayManager::WatchVideoToSkipLevel() {
    SessionManager& session = SessionManager::Get();
    // Only skipping the newest unlocked level opens another: with 4 stored, skipping level 4
    // stores 5, while skipping level 2 leaves 4. The comparison needs the old level number, so it
    // comes before NextLevel.
    if (platform::Prefs::GetInt(Constants::levelsUnlocked, 0) == session.currentLevelNumber) {
        platform::Prefs::SetInt(Constants::levelsUnlocked, session.currentLevelNumber + 1);
        // The unlock is flushed at once instead of waiting for a later save.
        platform::Prefs::Flush();
    }
    // The scale is put back to 1 so that the next level does not begin with time stopped.
    platform::Time::SetScale(1.0f);
    session.LEVEL_END = false;
    ReportScore();
    session.currentLevelNumber = NextLevel(session.currentLevelNumber);
    session.loadingSceneIndex = SceneName::GamePlayScene;
    LoadLoadingScene(true);
}

void GamePlayManager::OnFrame() {
    if (!platform::Input::GetButtonDown(kBackKey)) {
        return;
    }
    // The pause screen is tested first because the HUD stays active beneath it. In the other order
    // a second press would pause again and never resume.
    if (IsShowing(_pauseScript.Get())) {
        SoundManager::PlayFX(FX::ButtonClick);
        ResumePlay();
    } else if (IsShowing(_gamePlayUIManager.Get()) && !SessionManager::Get().LEVEL_END) {
        GamePlayUIManager_OnPauseBtnEvent();
    }
}
