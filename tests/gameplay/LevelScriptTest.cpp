// The level script: starting a level's characters and movers, alerting them, freezing them for bullet time,
// and the characters the set pieces add or change during play.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/LevelScript.h"
#include "gameplay/LevelScriptRegistration.h"
#include "platform/core/Scene.h"
#include "platform/kit/AI.h"
#include "targets/GamePlayManagerHook.h"
#include "targets/HostageMechanism.h"
#include "targets/NPCCharacterBehaviour.h"
#include "tests/targets/VehicleAndSetPieceFixture.h"

namespace platform {
namespace {

// Checks how a level script treats characters and movers that are active, hidden, switched off,
// destroyed or added late. BuildLevel wires one of several kinds into the script and runs a frame.
// A test then calls startGame, alertAllcharacters, SlowDownEnvironment or stopsMs and reads the
// effect from animation states, followers, movers and the alert record. The switched-off ones are
// there to be left alone. One test loads a scene file instead, in which a character joins the
// level during play.
class LevelScriptTest : public VehicleAndSetPieceFixture {
protected:
    LevelScriptTest() { RegisterLevelScriptComponents(); }

    // A level of code-made characters: a walker, an idler that walks 2 s after the start, one whose object
    // is hidden, one whose behaviour is off and a kit-driven one; and two movers, the second one off.
    void BuildLevel() {
        script_ = &scene().CreateObject("Level").AddComponent<LevelScript>();
        walker_ = &MakeCharacter("Walker", Vec3(0.0f), Vec3(0.0f, 0.0f, 20.0f));
        FollowerOf(*walker_).startAutomatically = true;
        idler_ = &MakeCharacter("Idler", Vec3(2.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 20.0f));
        idler_->startAnimState = CharacterAnimEnum::unarmed_idle_01;
        idler_->timeBeforeWalk = 2;
        hidden_ = &MakeCharacter("Hidden", Vec3(4.0f, 0.0f, 0.0f), Vec3(4.0f, 0.0f, 20.0f));
        // Two ways to be out of play: this character's whole object is off, while the next one's
        // object stays on with only the behaviour disabled. The script has to pass over both.
        hidden_->GetSceneObject().SetActive(false);
        off_ = &MakeCharacter("Off", Vec3(6.0f, 0.0f, 0.0f), Vec3(6.0f, 0.0f, 20.0f));
        off_->SetEnabled(false);
        SceneObject& npc = scene().CreateObject("Npc");
        npcAI_ = &npc.AddComponent<AI>();
        npc_ = &npc.AddComponent<NPCCharacterBehaviour>();
        npc_->ShootRange = 40;
        // The list holds scene objects, so scripted characters and the kit-driven one go in alike.
        // Walker stands before Idler, which is also the order in which their alerts are recorded.
        for (Component* character : std::vector<Component*>{walker_, idler_, hidden_, off_, npc_}) {
            script_->_characters.emplace_back(&character->GetSceneObject());
        }
        mover_ = &MakeMover("Van");
        stoppedMover_ = &MakeMover("Tram");
        stoppedMover_->SetEnabled(false);
        script_->_sMs = {mover_, stoppedMover_};
        engine_.StepFrames(1);
    }
    SplineMove& MakeMover(const std::string& name) {
        PathManager& path = scene().CreateObject(name + "Route").AddComponent<PathManager>();
        path.SetWaypoints({Vec3(0.0f), Vec3(50.0f, 0.0f, 0.0f)});
        SplineMove& mover = scene().CreateObject(name).AddComponent<SplineMove>();
        mover.path = &path;
        return mover;
    }
    // Notes each alert as "<name> <clip at the moment of the alert>".
    std::vector<std::string>& RecordAlerts() {
        // Reading the clip inside the handler shows what the character was doing when the alert
        // came, so a test can tell starting before alerting from the reverse.
        alertRecording_ = CharacterBehaviour::OnCharacterAlert.Add([this](SceneObject* character) {
            const auto state = character->GetComponent<CharacterBehaviour>()->CurrentAnimState();
            alerts_.push_back(character->GetName() + " " + std::string(CharacterAnimName(state)));
        });
        return alerts_;
    }

    LevelScript* script_ = nullptr;
    CharacterBehaviour* walker_ = nullptr;
    CharacterBehaviour* idler_ = nullptr;
    CharacterBehaviour* hidden_ = nullptr;
    CharacterBehaviour* off_ = nullptr;
    NPCCharacterBehaviour* npc_ = nullptr;
    AI* npcAI_ = nullptr;  // its shooting range shows the kit-driven character's alert
    SplineMove* mover_ = nullptr;
    SplineMove* stoppedMover_ = nullptr;
    std::vector<std::string> alerts_;
    ScopedConnection alertRecording_;  // the event is class-wide: the recording ends with the test
};

TEST_F(LevelScriptTest, StartGameStartsActiveCharactersAndEnabledMovers) {
    BuildLevel();
    RecordAlerts();
    script_->startGame();
    EXPECT_EQ(walker_->CurrentAnimState(), CharacterAnimEnum::walking_inPlace);
    EXPECT_EQ(idler_->CurrentAnimState(), CharacterAnimEnum::unarmed_idle_01);
    EXPECT_EQ(hidden_->CurrentAnimState(), CharacterAnimEnum::NONE);
    EXPECT_EQ(off_->CurrentAnimState(), CharacterAnimEnum::NONE);
    EXPECT_TRUE(mover_->IsMoving());
    EXPECT_EQ(stoppedMover_->GetState(), SplineMove::State::Stopped);
    EXPECT_TRUE(alerts_.empty());
    EXPECT_EQ(npcAI_->shootRange, 0.0f);

    // Just past the idler's timeBeforeWalk of 2 s, counted from startGame.
    Seconds(2.1f);
    EXPECT_TRUE(FollowerOf(*idler_).IsMoving()) << "the idler's own walk follows its start";
}

// Every active character is started first and then alerted, in the same call; the hidden and the
// switched-off ones are neither.
TEST_F(LevelScriptTest, ALevelThatStartsAlertedAlertsEveryActiveCharacterRightAfterStartingIt) {
    BuildLevel();
    script_->isAlerted = true;
    RecordAlerts();
    script_->startGame();
    // The clips prove the order, since an alert that came before the start would have found no
    // clip playing. The kit-driven character is not in this record; its range going from 0 to 40
    // shows its alert.
    EXPECT_EQ(alerts_, (std::vector<std::string>{"Walker walking_inPlace", "Idler unarmed_idle_01"}));
    EXPECT_EQ(npcAI_->shootRange, 40.0f);
    EXPECT_TRUE(FollowerOf(*walker_).IsPaused()) << "a walking character stops where the alert finds it";
    EXPECT_FALSE(hidden_->isAlerted);
    EXPECT_FALSE(off_->isAlerted);
}

TEST_F(LevelScriptTest, AfterTheSlowDownTheCharactersStayFrozenAndAlertsChangeNothing) {
    BuildLevel();
    RecordAlerts();
    script_->startGame();
    // The slow-down comes 1 s after the start, before the idler's walk is due at 2 s. The next
    // wait ends at 3 s, so a walk that was still pending would have begun by then.
    Seconds(1.0f);
    script_->SlowDownEnvironment();
    EXPECT_TRUE(script_->isSlowMotion);
    EXPECT_TRUE(FollowerOf(*walker_).IsPaused());
    EXPECT_TRUE(mover_->IsPaused());

    Seconds(2.0f);  // a shot's delayed alert comes 2 s after it
    script_->alertAllcharacters();
    EXPECT_TRUE(alerts_.empty());
    EXPECT_EQ(npcAI_->shootRange, 0.0f);
    EXPECT_EQ(idler_->CurrentAnimState(), CharacterAnimEnum::unarmed_idle_01) << "its walk never comes";
    EXPECT_TRUE(FollowerOf(*walker_).IsPaused());
    EXPECT_TRUE(mover_->IsPaused()) << "nothing resumes a mover";
}

// A mover switched off is neither started, paused nor stopped; an enabled one is.
struct MoverCase {
    const char* name;
    void (*action)(LevelScript&);
    bool movingBefore;
    SplineMove::State enabledAfter;
};

// GoogleTest finds this by the argument's type and prints the case's name on a failure instead of
// the struct's bytes.
void PrintTo(const MoverCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelScriptMoverTest : public LevelScriptTest, public testing::WithParamInterface<MoverCase> {};

TEST_P(LevelScriptMoverTest, ADisabledMoverIsLeftAsItIs) {
    const MoverCase c = GetParam();
    BuildLevel();
    const SplineMove::State disabledBefore =
        c.movingBefore ? SplineMove::State::Moving : SplineMove::State::Stopped;
    if (c.movingBefore) {
        // Called directly, StartMove moves even the switched-off mover, so both are in motion
        // before the action. Only the script's own check of the switch can then make their states
        // differ.
        mover_->StartMove();
        stoppedMover_->StartMove();
    }
    c.action(*script_);
    EXPECT_EQ(mover_->GetState(), c.enabledAfter);
    EXPECT_EQ(stoppedMover_->GetState(), disabledBefore);
}

// startGame begins with the movers at rest, and the other two with them moving, because stopping a
// mover that already stands would show nothing.
INSTANTIATE_TEST_SUITE_P(
    EachAction, LevelScriptMoverTest,
    testing::Values(
        MoverCase{"startGame", [](LevelScript& s) { s.startGame(); }, false, SplineMove::State::Moving},
        MoverCase{"SlowDownEnvironment", [](LevelScript& s) { s.SlowDownEnvironment(); }, true,
                  SplineMove::State::Paused},
        MoverCase{"stopsMs", [](LevelScript& s) { s.stopsMs(); }, true, SplineMove::State::Stopped}),
    [](const testing::TestParamInfo<MoverCase>& param) { return std::string(param.param.name); });

TEST_F(LevelScriptTest, CharactersDestroyedOtherwiseAreSkipped) {
    BuildLevel();
    script_->startGame();
    scene().Destroy(walker_->GetSceneObject());
    // The walker is destroyed without dying in the game, so no death takes it off the level's
    // list. The frame lets the destruction take effect before the list is walked.
    engine_.StepFrames(1);
    script_->alertAllcharacters();
    // The idler comes after the walker in the list, so its alert shows that the loop went on past
    // the destroyed entry.
    EXPECT_TRUE(idler_->isAlerted);
    script_->SlowDownEnvironment();
    EXPECT_TRUE(mover_->IsPaused());
}

// The break-out adds its prisoners to the running level's list: later alerts and the slow-down reach them.
TEST_F(LevelScriptTest, APrisonerAddedDuringPlayIsAlertedAndSlowedLikeTheOthers) {
    LoadScene("PrisonLevel", std::filesystem::path(__FILE__).parent_path() / "LevelScriptScenes");
    LevelScript& script = Get<LevelScript>("Level");
    Get<StubGamePlayManager>("GamePlay").level = &script;
    script.startGame();
    GamePlayManagerHook::OnStartGamePlay.Raise();
    Seconds(5.1f);
    // An ASSERT, because the next line indexes the second entry, which is there only once the
    // break-out has added the prisoner.
    ASSERT_EQ(script._characters.size(), 2u);
    SceneObject& prisoner = *script._characters[1];
    CharacterBehaviour& escapee = *prisoner.GetComponent<CharacterBehaviour>();
    EXPECT_TRUE(FollowerOf(escapee).IsMoving());

    script.alertAllcharacters();
    EXPECT_TRUE(escapee.isAlerted);
    EXPECT_TRUE(Get<CharacterBehaviour>("Level/Guard").isAlerted);
    script.SlowDownEnvironment();
    EXPECT_TRUE(FollowerOf(escapee).IsPaused());
    const Vec3 frozenAt = prisoner.GetTransform().GetPosition();
    Seconds(2.0f);
    EXPECT_EQ(prisoner.GetTransform().GetPosition(), frozenAt);
}

TEST_F(LevelScriptTest, TheHostageRunningFreeEndsTheHostageRulesOfItsLevel) {
    BuildLevel();
    script_->isHostageLevel = true;
    HostageMechanism& hostage = script_->GetSceneObject().AddComponent<HostageMechanism>();
    hostage.hostageCharacterBehaviour = idler_;
    script_->startGame();
    // Alerting the hostage reaches beyond the character: it also clears the flag on the level
    // script, so the rules that depend on isHostageLevel stop applying for the rest of the level.
    hostage.AlertHostage();
    EXPECT_TRUE(idler_->isAlerted);
    EXPECT_FALSE(script_->isHostageLevel);
}

}  // namespace
}  // namespace platform
