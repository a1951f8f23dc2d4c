// The gameplay manager's rules: every outcome of the table with its hint and delay, the two end flags, kill
// counting, bullet time's acceptance, pausing, the dialog buttons and the level skip.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/Constants.h"
#include "data/EconomyManager.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "targets/BurstTire.h"
#include "targets/SimpleVehicle.h"
#include "targets/TarnCharacterDamage.h"
#include "tests/gameplay/GamePlayFixture.h"
#include "tests/support/CaseName.h"
#include "weapon/Bullet.h"
#include "weapon/LaserScopeCSharp.h"
#include "weapon/WeaponBehavior.h"

namespace platform {
namespace {

using SingleSceneTemplate::Constants;
using Hint = Constants::LevelFailHintEnum;

// Plays built levels under a gameplay manager and checks what the player and the session end up
// with. A typical test adds its characters, builds a level around them, presses Start, then causes
// deaths or raises the class-wide events of targets, weapons and dialogs. Time is then stepped
// forward, because a decided level shows its dialog only after a wait. Results are read from the
// dialogs, the HUD, the stored preferences, the advert log and the SessionManager, whose values
// carry over from one level to the next and so are set or checked around Build.
class GamePlayManagerTest : public GamePlayFixture {
protected:
    // Plays level `level` with one character of `type`, started.
    CharacterBehaviour& PlayWith(int level, CharacterTypeEnum type, bool hostage = false) {
        CharacterBehaviour& character = AddCharacter([type](CharacterBehaviour& c) { c.type = type; });
        Build(level, {&character}, hostage);
        PressStart();
        return character;
    }
    // Steps to just before `delay` and checks that no dialog is up yet, then past it.
    void WaitOut(float delay) {
        // For a delay of 3 s this looks at 2.9 s and leaves the clock at 3.1 s, so an early dialog
        // fails here and a late one fails the caller's check.
        Seconds(delay - 0.1f);
        EXPECT_FALSE(Showing(complete_) || Showing(fail_)) << "a dialog before " << delay << " s";
        EXPECT_FALSE(SessionManager::Get().LEVEL_END);
        Seconds(0.2f);
    }
};

struct OutcomeCase {
    std::string name;
    CharacterTypeEnum type;  // of the level's one character
    bool hostage;            // a hostage level
    std::function<void(GamePlayManagerTest&, CharacterBehaviour&)> act;
    bool complete;  // the complete dialog, else the fail one with `hint`
    Hint hint;
    float delay;
    bool marksDecided = true;  // sets isLevelEnd; the scripted enemy's last kill does not
};

class GamePlayOutcomeTest : public GamePlayManagerTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(GamePlayOutcomeTest, ShowsItsDialogAfterItsDelay) {
    const OutcomeCase& c = GetParam();
    CharacterBehaviour& character = PlayWith(0, c.type, c.hostage);
    c.act(*this, character);
    // Read before any time passes: the flag belongs to the moment of the outcome, while LEVEL_END
    // comes with the dialog. The EnemyKill row expects false here and still gets its complete
    // dialog 2 s later.
    EXPECT_EQ(manager_->isLevelEnd, c.marksDecided);
    WaitOut(c.delay);
    EXPECT_TRUE(SessionManager::Get().LEVEL_END);
    EXPECT_EQ(Showing(complete_), c.complete);
    EXPECT_EQ(Showing(fail_), !c.complete);
    if (!c.complete) {
        // Hint() is the fixture's reader of the shown text and Hint::X the enum. Before a :: the
        // compiler looks only for types and namespaces, so the member function does not hide the
        // alias there.
        EXPECT_EQ(Hint(), Constants::LevelFailHintTexts(c.hint));
    }
    Seconds(1.1f);
    EXPECT_EQ(AdCount("ShowInterstitial", "2"), 1) << "the level-end advert a second later";
}

const auto kKill = [](GamePlayManagerTest&, CharacterBehaviour& c) { GamePlayManagerTest::Kill(c); };
using Type = CharacterTypeEnum;

// Every row plays level 0 with a single character. The three rows that complete carry PLAYER_DEATH
// only to fill the field, since the hint is compared on failing rows alone. Winning by the
// scripted enemy's death takes 2 s, by a car crash or a kit character's death 3 s.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, GamePlayOutcomeTest,
    testing::Values(
        OutcomeCase{"Civilian", Type::CIVILIANMALE, false, kKill, false, Hint::INNOCENTKILL, 3.0f},
        OutcomeCase{"CivilianWoman", Type::CIVILIANFEMALE, false, kKill, false, Hint::INNOCENTKILL, 3.0f},
        OutcomeCase{"Police", Type::POLICE, false, kKill, false, Hint::POLICE_KILL, 3.0f},
        OutcomeCase{"HeadShotOnlyByBodyShot", Type::ENEMY, false,
                    [](GamePlayManagerTest&, CharacterBehaviour& c) {
                        c.HeadshotKill = true;
                        GamePlayManagerTest::Kill(c);
                    },
                    false, Hint::HEADSHOT, 3.0f},
        OutcomeCase{"Escape", Type::ENEMY, false,
                    [](GamePlayManagerTest&, CharacterBehaviour& c) { c.characterEscaped(nullptr); }, false,
                    Hint::CRIMINAL_ESCAPED, 3.0f},
        OutcomeCase{
            "CarEscape", Type::ENEMY, false,
            [](GamePlayManagerTest&, CharacterBehaviour&) { SimpleVehicle::OnEnemyCarEscaped.Raise(); },
            false, Hint::CRIMINAL_CAR_ESCAPED, 3.0f},
        OutcomeCase{
            "SniperDeath", Type::ENEMY, false,
            [](GamePlayManagerTest&, CharacterBehaviour&) { LaserScopeCSharp::OnCharacterDied.Raise(); },
            false, Hint::SNIPER_DEATH, 2.0f},
        OutcomeCase{
            "WastedBulletOnAHostageLevel", Type::ENEMY, true,
            [](GamePlayManagerTest&, CharacterBehaviour&) { WeaponBehavior::OnFirstShotMissed.Raise(); },
            false, Hint::WASTED_BULLET, 1.5f},
        OutcomeCase{"EnemyKill", Type::ENEMY, false, kKill, true, Hint::PLAYER_DEATH, 2.0f, false},
        OutcomeCase{"CarCrash", Type::ENEMY, false,
                    [](GamePlayManagerTest&, CharacterBehaviour&) { BurstTire::OnEnemyCarAccident.Raise(); },
                    true, Hint::PLAYER_DEATH, 3.0f},
        OutcomeCase{
            "KitCharacterKill", Type::ENEMY, false,
            [](GamePlayManagerTest&, CharacterBehaviour&) { CharacterDamage::OnCharacterDied.Raise(); }, true,
            Hint::PLAYER_DEATH, 3.0f}),
    CaseName{});

TEST_F(GamePlayManagerTest, APlayerDeathCracksTheGlassAndTurnsTheWeaponCameraOff) {
    PlayWith(0, Type::ENEMY);
    manager_->OnPlayerDeath_AK();
    manager_->OnPlayerDeath_AK();  // the kit repeats it while the player is dead
    EXPECT_TRUE(hud_->mirrorImage->IsActiveSelf());
    EXPECT_TRUE(manager_->cameras[0]->IsEnabled());
    EXPECT_FALSE(manager_->cameras[1]->IsEnabled());
    WaitOut(2.0f);
    EXPECT_EQ(Hint(), Constants::LevelFailHintTexts(Hint::PLAYER_DEATH));
    // A second routine started by the repeated call would also be over by now, with its 2 s wait
    // and the advert a second after it, and the count would be 2.
    Seconds(5.0f);
    EXPECT_EQ(AdCount("ShowInterstitial", "2"), 1) << "one level end";
}

// The counterpart of the table's hostage row, where the same event fails the level after 1.5 s.
// Five seconds outlast the longest wait in the table, 3 s, so a failure that had begun would be
// visible.
TEST_F(GamePlayManagerTest, AMissedShotOnAnOrdinaryLevelOnlySoundsTheAlert) {
    PlayWith(0, Type::ENEMY);
    WeaponBehavior::OnFirstShotMissed.Raise();
    Seconds(5.0f);
    EXPECT_FALSE(manager_->isLevelEnd);
    EXPECT_FALSE(Showing(fail_));
}

TEST_F(GamePlayManagerTest, KillsAdvanceTheCounterUntilTheRequiredCountCompletesTheLevel) {
    CharacterBehaviour& first = AddCharacter(kAsIs, "First");
    CharacterBehaviour& second = AddCharacter(kAsIs, "Second");
    Build(1, {&first, &second});  // the second level requires two kills
    Seconds(0.2f);
    EXPECT_EQ(hud_->killCountText->text, "0/2");
    PressStart();
    Kill(first);
    EXPECT_EQ(hud_->killCountText->text, "1/2");
    EXPECT_EQ(Script(1)._characters.size(), 1u) << "the dead leave the list";
    // Longer than the 2 s a finished level waits, so a level that ended on the first of its two
    // kills would show its dialog by now.
    Seconds(3.0f);
    EXPECT_FALSE(Showing(complete_));
    Kill(second);
    WaitOut(2.0f);
    EXPECT_TRUE(Showing(complete_));
}

TEST_F(GamePlayManagerTest, TheFirstRoutineToFinishItsWaitDecidesTheDialog) {
    CharacterBehaviour& enemy = AddCharacter(kAsIs, "Enemy");
    CharacterBehaviour& civilian =
        AddCharacter([](CharacterBehaviour& c) { c.type = Type::CIVILIANMALE; }, "Civilian");
    Build(0, {&enemy, &civilian});
    PressStart();
    Kill(civilian);  // fail, 3 s
    Seconds(0.5f);
    Kill(enemy);  // success, 2 s: ends first
    // Counted from the civilian's death, the failure is due at 3 s and the success at 0.5 + 2 =
    // 2.5 s. This step reaches 2.6 s, between the two, and the next one 4.6 s, past both.
    Seconds(2.1f);
    EXPECT_TRUE(Showing(complete_));
    Seconds(2.0f);
    EXPECT_FALSE(Showing(fail_)) << "the later routine does nothing";
}

TEST_F(GamePlayManagerTest, AnInnocentShotAfterAKitKillWinAddsNoHint) {
    CharacterBehaviour& civilian =
        AddCharacter([](CharacterBehaviour& c) { c.type = Type::CIVILIANFEMALE; }, "Civilian");
    Build(0, {&civilian});
    PressStart();
    // The kit event decides the level at once, though its dialog is 3 s away. The civilian's death
    // then comes too late to fail the level: it still leaves the list, but no hint is written.
    CharacterDamage::OnCharacterDied.Raise();
    Kill(civilian);
    EXPECT_EQ(Hint(), "");
    EXPECT_TRUE(Script(0)._characters.empty());
    Seconds(3.1f);
    EXPECT_TRUE(Showing(complete_));
}

TEST_F(GamePlayManagerTest, EnablingAgainLeavesOneSubscriptionPerEvent) {
    Build(0);
    manager_->SetEnabled(false);
    EXPECT_EQ(FPSPlayer::OnUpdateHealth.SubscriberCount(), 0u);
    EXPECT_EQ(WeaponBehavior::onFireOneShot.SubscriberCount(), 0u);
    manager_->SetEnabled(true);
    // The second round trip widens a leak: an event subscribed on enabling but missed on disabling
    // would count three at the end, one from Build and one from each enabling.
    manager_->SetEnabled(false);
    manager_->SetEnabled(true);
    const std::size_t counts[] = {FPSPlayer::OnUpdateHealth.SubscriberCount(),
                                  GamePlayUIManager::OnButtonDown.SubscriberCount(),
                                  GamePlayUIManager::OnButtonUp.SubscriberCount(),
                                  GamePlayUIManager::OnPauseBtnEvent.SubscriberCount(),
                                  LevelCompleteFail::OnLevelEndBtnEvent.SubscriberCount(),
                                  ObjectiveScreen::onOBJbuttonclick.SubscriberCount(),
                                  PauseScrene::onPausebuttonclick.SubscriberCount(),
                                  WeaponBehavior::onBulletsUpdate.SubscriberCount(),
                                  WeaponBehavior::onFireOneShot.SubscriberCount(),
                                  WeaponBehavior::OnFirstShotMissed.SubscriberCount(),
                                  WeaponBehavior::BulletTimeEffect.SubscriberCount(),
                                  CharacterBehaviour::OnCharacterEscaped.SubscriberCount(),
                                  CharacterDamage::OnCharacterDied.SubscriberCount(),
                                  SimpleVehicle::OnEnemyCarEscaped.SubscriberCount(),
                                  BurstTire::OnEnemyCarAccident.SubscriberCount(),
                                  LaserScopeCSharp::OnCharacterDied.SubscriberCount()};
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        // The counts carry no names, so the message gives the position in the list above, from 1:
        // subscription 4 is OnPauseBtnEvent.
        EXPECT_EQ(counts[i], 1u) << "subscription " << i + 1;
    }
    // The manager goes without an explicit disable here. The events are static and outlive it, so
    // a subscription left behind would call into a destroyed object.
    engine_.GetScenes().UnloadCurrent();
    EXPECT_EQ(GamePlayUIManager::OnPauseBtnEvent.SubscriberCount(), 0u) << "the unloaded manager is gone";
}

TEST_F(GamePlayManagerTest, SetUpPlacesTheRigFillsTheObjectiveAndLightsTheLevel) {
    SessionManager::Get().LEVEL_END = true;  // left over from a level no button ended
    Build(1);
    EXPECT_FALSE(SessionManager::Get().LEVEL_END);
    EXPECT_EQ(manager_->tarnFPSMain->GetTransform().GetPosition(), Vec3(10.0f, 5.0f, 0.0f));
    EXPECT_TRUE(Showing(objective_));
    EXPECT_EQ(objective_->objectiveText->text, SingleSceneTemplate::EconomyManager::_objectiveTxts[1]);
    EXPECT_TRUE(Script(1).GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Script(0).GetSceneObject().IsActiveSelf());
    EXPECT_EQ(RenderSettings::GetAmbientLight(), GamePlayManager::kNightAmbient);
    PressStart();
    EXPECT_FALSE(Showing(objective_));
    EXPECT_FALSE(Showing(header_));
    EXPECT_TRUE(Showing(hud_));
}

// Start pressed as the objective first shows, before the scene's first frame: the level is chosen then and
// starts at once, its characters with it (they had stood still for good), and is not chosen again after.
TEST_F(GamePlayManagerTest, StartPressedBeforeTheScenesFirstFrameStartsTheLevel) {
    CharacterBehaviour& walker = AddCharacter(kAsIs, "Walker");
    Build(1, {&walker}, false, false);
    Script(1).isAlerted = true;  // the level's start alerts its characters: the mark that it ran
    PressStart();
    EXPECT_TRUE(Script(1).GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(walker.isAlerted);
    EXPECT_TRUE(Showing(hud_));
    // The scene's first frame comes only now, after the level has started. The kill follows it
    // because a second setup in this frame would add a second listener, and one death would then
    // read 2/2.
    Frames(1);
    EXPECT_EQ(RenderSettings::GetAmbientLight(), GamePlayManager::kNightAmbient);
    Kill(walker);
    EXPECT_EQ(hud_->killCountText->text, "1/2") << "one death counted once, not by two listeners";
}

TEST_F(GamePlayManagerTest, PausingStopsThePendingLevelEndUntilResumed) {
    CharacterBehaviour& enemy = PlayWith(0, Type::ENEMY);
    Kill(enemy);
    // The pause comes in the same instant as the kill, so the whole 2 s wait is still ahead, and
    // 2.1 s are needed after resuming.
    GamePlayUIManager::OnPauseBtnEvent.Raise();
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_TRUE(Showing(pause_));
    EXPECT_EQ(pause_->gpText->text, SingleSceneTemplate::EconomyManager::_objectiveTxts[0]);
    EXPECT_EQ(AdCount("ShowInterstitial", "3"), 1);
    EXPECT_EQ(AdCount("ShowLargeBannerLeft", ""), 1);
    // These steps run at time scale 0, so the dialog's wait stands still; at normal speed it would
    // have ended after 2 s.
    Seconds(5.0f);
    EXPECT_FALSE(Showing(complete_));
    PauseScrene::onPausebuttonclick.Raise(&TaggedButton("TAG_BTN_PAUSE_RESUME"));
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(Showing(pause_));
    EXPECT_EQ(AdCount("HideLargeBanner", ""), 1);
    Seconds(2.1f);
    EXPECT_TRUE(Showing(complete_));
}

TEST_F(GamePlayManagerTest, HomeFromPauseAddsTheKillsMadeSoFarUnlessDecided) {
    CharacterBehaviour& first = AddCharacter(kAsIs, "First");
    CharacterBehaviour& second = AddCharacter(kAsIs, "Second");
    Build(1, {&first, &second});
    PressStart();
    // One of two required kills, so the level is undecided when the player leaves. Going home has
    // to store this kill itself, because the complete dialog that otherwise stores kills never
    // shows.
    Kill(first);
    GamePlayUIManager::OnPauseBtnEvent.Raise();
    PauseScrene::onPausebuttonclick.Raise(&TaggedButton("TAG_BTN_PAUSE_HOME"));
    EXPECT_EQ(Prefs::GetInt(Constants::kills, 0), 1);
    EXPECT_EQ(SessionManager::Get().loadingSceneIndex, Constants::SceneNameEnum::MainMenu);
    EXPECT_EQ(AdCount("ShowInterstitial", "1"), 1);
}

TEST_F(GamePlayManagerTest, TheCompleteDialogPaysTheRequiredKillsAndUnlocksOnlyTheFrontier) {
    CharacterBehaviour& enemy = PlayWith(0, Type::ENEMY);
    Prefs::SetInt(Constants::levelsUnlocked, 0);
    CharacterDamage::OnCharacterDied.Raise();  // two kills where one is required
    Kill(enemy);
    // Outlasts the 3 s wait of the kit kill and the 2 s one of the enemy's death. The coins
    // checked next equal a single payment, and the stored kills are the required 1, not the 2
    // made.
    Seconds(3.1f);
    EXPECT_EQ(Prefs::GetInt(Constants::coins, 0), SingleSceneTemplate::EconomyManager::_coinsArr[0]);
    EXPECT_EQ(Prefs::GetInt(Constants::xp, 0), SingleSceneTemplate::EconomyManager::_xpArr[0]);
    EXPECT_EQ(Prefs::GetInt(Constants::kills, 0), 1);
    EXPECT_EQ(Prefs::GetInt(Constants::levelsUnlocked, 0), 1);
    EXPECT_EQ(complete_->txt_coins->text, "100");
    // Level 0 is shown as completed again while level 1 is already open. The coins are paid a
    // second time, 100 + 100 = 200, but the unlock stays at 1.
    complete_->showLevelComplete();  // replaying an older level
    EXPECT_EQ(Prefs::GetInt(Constants::levelsUnlocked, 0), 1);
    EXPECT_EQ(Prefs::GetInt(Constants::coins, 0), 200);
}

struct EndButtonCase {
    std::string name;
    std::string tag;
    int level;
    int nextLevel;
    // Expected screenNo. The test sets 2 before the press, so Retry's 2 is no change, while Home
    // gives 0 and Next 1.
    int screen;
    Constants::SceneNameEnum scene;
};

class GamePlayEndButtonTest : public GamePlayManagerTest,
                              public testing::WithParamInterface<EndButtonCase> {};

TEST_P(GamePlayEndButtonTest, ClearsTheEndAndLeadsOn) {
    const EndButtonCase& c = GetParam();
    SessionManager::Get().currentLevelNumber = c.level;
    Build(c.level < kLevels ? c.level : 0);
    // Set again because Build selects the level it is given, and its setup clears LEVEL_END. The
    // state of an ended level therefore has to be put in place after Build.
    SessionManager::Get().currentLevelNumber = c.level;
    SessionManager::Get().LEVEL_END = true;
    SessionManager::Get().screenNo = 2;
    LevelCompleteFail::OnLevelEndBtnEvent.Raise(&TaggedButton(c.tag));
    const SessionManager& session = SessionManager::Get();
    EXPECT_FALSE(session.LEVEL_END);
    EXPECT_EQ(session.currentLevelNumber, c.nextLevel);
    EXPECT_EQ(session.screenNo, c.screen);
    EXPECT_EQ(session.loadingSceneIndex, c.scene);
}

// Next counts up by one and wraps: 1 leads to 2, and 29, the last level, to 0. Retry goes straight
// back into the gameplay scene, while Home and Next both load the main menu and differ in screen
// number.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GamePlayEndButtonTest,
    testing::Values(EndButtonCase{"Retry", "TAG_BTN_LVLEND_RETRY", 1, 1, 2,
                                  Constants::SceneNameEnum::GamePlayScene},
                    EndButtonCase{"Home", "TAG_BTN_LVLEND_HOME", 1, 1, 0, Constants::SceneNameEnum::MainMenu},
                    EndButtonCase{"Next", "TAG_BTN_LVLEND_NEXT", 1, 2, 1, Constants::SceneNameEnum::MainMenu},
                    EndButtonCase{"NextAfterTheLastLevel", "TAG_BTN_LVLEND_NEXT", 29, 0, 1,
                                  Constants::SceneNameEnum::MainMenu}),
    CaseName{});

struct SkipCase {
    std::string name;
    int unlocked;  // "LevelsUnlocked" before the skip
    int unlockedAfter;
};

class GamePlaySkipTest : public GamePlayManagerTest, public testing::WithParamInterface<SkipCase> {};

// Level 1 is the one skipped. With 1 unlocked it is the frontier, so the unlock moves to 2; with 5
// unlocked it lies behind, and the 5 must not drop to 2.
TEST_P(GamePlaySkipTest, MovesOnAndUnlocksOnlyFromTheFrontier) {
    Prefs::SetInt(Constants::levelsUnlocked, GetParam().unlocked);
    Build(1);
    Time::SetScale(0.0f);
    manager_->WatchVideoToSkipLevel();
    EXPECT_EQ(Prefs::GetInt(Constants::levelsUnlocked, 0), GetParam().unlockedAfter);
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 2);
    EXPECT_EQ(SessionManager::Get().loadingSceneIndex, Constants::SceneNameEnum::GamePlayScene);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(Prefs::GetInt(Constants::coins, 0), 0) << "a skip pays nothing";
}

INSTANTIATE_TEST_SUITE_P(Skips, GamePlaySkipTest,
                         testing::Values(SkipCase{"Frontier", 1, 2}, SkipCase{"OlderLevel", 5, 5}),
                         CaseName{});

struct BulletTimeCase {
    std::string name;
    int level;
    int layer;      // of the struck part
    int killsMade;  // before this shot
    bool accepted;
    bool corpse = false;  // the struck character died of an earlier shot
};

class GamePlayBulletTimeTest : public GamePlayManagerTest,
                               public testing::WithParamInterface<BulletTimeCase> {};

TEST_P(GamePlayBulletTimeTest, TakesOverOnlyTheLastRequiredKillOnACharacterLayer) {
    const BulletTimeCase& c = GetParam();
    CharacterBehaviour& enemy = PlayWith(c.level, Type::ENEMY);
    enemy.GetSceneObject().SetLayer(c.layer);
    if (c.corpse) {
        // Only the hit points are emptied, so no death is reported and this row differs from the
        // first accepted one in nothing else.
        enemy.GetSceneObject().GetComponent<TarnCharacterDamage>()->hitPoints = 0.0f;
    }
    // Written directly instead of killing others. Level 1 needs two kills, so a count of 1 makes
    // this shot the last one and a count of 0 does not.
    Script(c.level).killCount = c.killsMade;
    SceneObject& rifleObject = scene().CreateObject("Rifle");
    // The rifle's object stays off throughout. IsEnabled below reads the component's own switch,
    // which is still on after a refusal.
    rifleObject.SetActive(false);
    WeaponBehavior& rifle = rifleObject.AddComponent<WeaponBehavior>();
    SceneObject& bullet = scene().CreateObject("SlowMotionBullet");
    bullet.SetActive(false);
    bullet.AddComponent<Bullet>();
    RaycastHit hit;
    hit.object = &enemy.GetSceneObject();
    const std::optional<bool> answer = WeaponBehavior::BulletTimeEffect.Invoke(
        nullptr, &rifle, hit, &bullet, 100.0f, Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f), nullptr, true, false);
    EXPECT_EQ(answer.value_or(false), c.accepted);
    EXPECT_EQ(Script(c.level).isSlowMotion, c.accepted);
    EXPECT_EQ(Showing(hud_), !c.accepted) << "the HUD hides for the flight";
    EXPECT_EQ(manager_->cameras[0]->IsEnabled(), !c.accepted);
    EXPECT_EQ(rifle.IsEnabled(), !c.accepted);
    EXPECT_EQ(bullet.IsActiveSelf(), c.accepted);
    EXPECT_EQ(scene().FindByPath("BulletHolder/SlowMotionBullet") != nullptr, c.accepted);
}

// Level 0 needs one kill and level 1 two, so 0 kills made is enough on the first and one short on
// the second. Layers 13 and 15 are accepted and 30 is refused. The third level refuses a shot that
// has the layer and count of the first row.
INSTANTIATE_TEST_SUITE_P(BulletTime, GamePlayBulletTimeTest,
                         testing::Values(BulletTimeCase{"LastKillOnAScriptedCharacter", 0, 15, 0, true},
                                         BulletTimeCase{"LastKillOnAKitCharacter", 1, 13, 1, true},
                                         BulletTimeCase{"NotTheLastKill", 1, 15, 0, false},
                                         BulletTimeCase{"AnotherLayer", 0, 30, 0, false},
                                         BulletTimeCase{"TheThirdLevel", 2, 15, 0, false},
                                         BulletTimeCase{"ACorpseThatCannotDieAgain", 0, 15, 0, false, true}),
                         CaseName{});

TEST_F(GamePlayManagerTest, ADeadCharacterKeepsItsOwnDeathReactionsBesideTheManagersCount) {
    CharacterBehaviour& enemy = AddCharacter(kAsIs, "Enemy");
    // As the humanoid template binds it: the character's own death handling, named in the scene.
    DamageOf(enemy).OnDie.bound.push_back(
        Listener{&enemy, "TarnCharacterDamage_onDie", Ref<SceneObject>(&enemy.GetSceneObject())});
    // Built after the character's own listener is bound, so the manager has to add its listener
    // beside that one. The death clip and the count below show that both ran.
    Build(0, {&enemy});
    PressStart();
    Seconds(4.0f);  // walking by now
    Kill(enemy);
    EXPECT_TRUE(enemy.isDead);
    EXPECT_EQ(PlayingClip(enemy), "standing_death_forward_01");
    EXPECT_EQ(Script(0).killCount, 1);
    // Taken at the moment of death from a character that was walking, so leftover movement would
    // show within the second that follows.
    const Vec3 where = enemy.GetTransform().GetPosition();
    Seconds(1.0f);
    EXPECT_EQ(enemy.GetTransform().GetPosition(), where) << "a dead character walks no further";
}

TEST_F(GamePlayManagerTest, APrisonerAddedDuringPlayCountsWhenItDies) {
    Build(0);
    PressStart();
    CharacterBehaviour& prisoner = AddCharacter(kAsIs, "Prisoner");
    // The fixture's call makes the character after Build, outside the level's list. The script's
    // own AddCharacter puts it in during play, and its death is then counted like the others.
    Script(0).AddCharacter(prisoner.GetSceneObject());
    Kill(prisoner);
    EXPECT_EQ(Script(0).killCount, 1);
}

TEST_F(GamePlayManagerTest, TheHudReleasesAHeldButtonWhenItHides) {
    Build(0);
    PressStart();
    SceneObject& fire = scene().CreateObject("Fire");
    int releases = 0;
    // The event is class-wide and the lambda holds two locals by reference. It adds 1 for this
    // button only, and it must be disconnected before the test returns, or a later raise would
    // touch dead variables.
    auto connection = GamePlayUIManager::OnButtonUp.Add([&](SceneObject* obj) { releases += obj == &fire; });
    hud_->ButtonDown(&fire);
    // No ButtonUp is sent. Hiding the HUD has to release the button itself, or the press would
    // stay held with nothing left to end it.
    hud_->GetSceneObject().SetActive(false);
    EXPECT_EQ(releases, 1);
    connection.Disconnect();
}

TEST_F(GamePlayManagerTest, TheHealthBarShowsOnlyOnLevelsWhereEnemiesShootBack) {
    EXPECT_TRUE(GamePlayUIManager::HasHealthBar(6));
    EXPECT_FALSE(GamePlayUIManager::HasHealthBar(8));
    EXPECT_TRUE(GamePlayUIManager::HasHealthBar(29));
    Build(0);
    // The second argument is printed first: 5 and 3 read 3/5.
    hud_->updateRemainingBullets(5, 3);
    EXPECT_EQ(hud_->clipText->text, "3/5");
}

}  // namespace
}  // namespace platform
