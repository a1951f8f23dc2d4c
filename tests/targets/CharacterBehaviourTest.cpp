// A scripted character's sequences: idle then walk, the one alert, the run after it, slow motion, the escape.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Listeners.h"
#include "platform/paths/SplineMove.h"
#include "targets/CharacterBehaviour.h"
#include "tests/targets/CharacterFixture.h"

namespace platform {
namespace {

using State = SplineMove::State;

// The event handlers added here write into the two vectors. Members are destroyed in reverse order
// of declaration and before the base class, so the connections go before the vectors they feed,
// and both go before the fixture unloads the scene. Keep the vectors declared first.
class CharacterBehaviourTest : public CharacterFixture {
protected:
    CharacterBehaviourTest() {
        // The event belongs to the class and not to one character, so alerts from every character
        // in the scene land in the same vector. Tests with two characters count on that.
        alertsConnection_ = CharacterBehaviour::OnCharacterAlert.Add(
            [this](SceneObject* character) { alerts_.push_back(character); });
        escapesConnection_ = CharacterBehaviour::OnCharacterEscaped.Add(
            [this](SceneObject* character) { escapes_.push_back(character); });
    }

    // A character that has walked for a second after its idle wait.
    CharacterBehaviour& Walking() {
        CharacterBehaviour& character = AddCharacter();
        character.startCharacterBehaviour();
        // With the fixture's timeBeforeWalk of 3 this steps 4 seconds, which leaves the character
        // about 1.5 units along the path at its walk speed of 1.5.
        Seconds(static_cast<float>(character.timeBeforeWalk) + 1.0f);
        // ASSERT_TRUE would not compile in a function that returns a reference, so a failed wait
        // is reported here and the calling test goes on.
        EXPECT_TRUE(character.isWalking);
        return character;
    }

    std::vector<SceneObject*> alerts_;
    std::vector<SceneObject*> escapes_;
    ScopedConnection alertsConnection_;
    ScopedConnection escapesConnection_;
};

TEST_F(CharacterBehaviourTest, WalksAtWalkSpeedExactlyTimeBeforeWalkSecondsAfterTheStart) {
    CharacterBehaviour& character = AddCharacter();
    SplineMove& follower = FollowerOf(character);
    character.startCharacterBehaviour();
    EXPECT_EQ(PlayingClip(character), "unarmed_idle_01");

    // Stopping one frame short of the 3 seconds and then stepping that single frame pins the
    // moment from both sides: a walk that comes a frame early fails the first group of checks, one
    // that comes a frame late the second.
    Frames(FramesOf(3.0f) - 1);
    EXPECT_FALSE(character.isWalking);
    EXPECT_EQ(follower.GetState(), State::Stopped);

    Frames(1);
    EXPECT_TRUE(character.isWalking);
    EXPECT_EQ(follower.GetState(), State::Moving);
    EXPECT_FLOAT_EQ(follower.GetSpeed(), 1.5f);
    EXPECT_EQ(PlayingClip(character), "walking_inPlace");
}

TEST_F(CharacterBehaviourTest, TheWalkingClipFollowsTheKindOfPerson) {
    struct Case {
        CharacterTypeEnum type;
        const char* clip;
    };
    const std::array<Case, 4> cases = {{
        {CharacterTypeEnum::CIVILIANFEMALE, "Girl_walk_inPlace"},
        {CharacterTypeEnum::CIVILIANMALE, "walking_inPlace"},
        {CharacterTypeEnum::ENEMY, "walking_inPlace"},
        {CharacterTypeEnum::POLICE, "Girl_walk_inPlace"},
    }};
    for (const Case& c : cases) {
        // The type is set while the object is still inactive, and each round adds a fresh
        // character, so no clip or flag carries over from the case before.
        CharacterBehaviour& character = AddCharacter([&](CharacterBehaviour& set) { set.type = c.type; });
        character.startCharacterBehaviour();
        Seconds(3.0f);
        EXPECT_EQ(PlayingClip(character), c.clip) << "type " << static_cast<int>(c.type);
    }
}

TEST_F(CharacterBehaviourTest, AFollowerThatStartsByItselfKeepsItsSpeedAndOnlyTheClipChanges) {
    CharacterBehaviour& character = AddCharacter([](CharacterBehaviour& set) {
        SplineMove& follower = *set.GetSceneObject().GetComponent<SplineMove>();
        follower.startAutomatically = true;
        // The speed differs from the fixture's walk speed of 1.5, so a walk that set the speed of
        // a follower already under way would show up as 1.5 instead of 2.5.
        follower.ChangeSpeed(2.5f);
    });
    character.startCharacterBehaviour();
    Seconds(3.0f);
    EXPECT_EQ(PlayingClip(character), "walking_inPlace");
    EXPECT_FLOAT_EQ(FollowerOf(character).GetSpeed(), 2.5f);
}

TEST_F(CharacterBehaviourTest, AnAlertDuringTheIdleWaitCancelsTheWalkAndRunsTimeBeforeRunLater) {
    CharacterBehaviour& character = AddCharacter();
    SplineMove& follower = FollowerOf(character);
    character.startCharacterBehaviour();
    Seconds(1.0f);

    character.onAlert();
    // Comparing the whole vector checks the count and the identity together: one alert, carrying
    // this character's own object.
    EXPECT_EQ(alerts_, std::vector<SceneObject*>{&character.GetSceneObject()});
    EXPECT_EQ(PlayingClip(character), "Alert_02");

    Frames(FramesOf(2.0f) - 1);  // past the walk's time, just short of the run's
    EXPECT_FALSE(character.isWalking);
    EXPECT_FALSE(character.isRunning);
    // The follower is Stopped and not Paused because the alert came during the idle wait, before
    // the path was ever started.
    EXPECT_EQ(follower.GetState(), State::Stopped);

    // The alert came at 1 second and timeBeforeRun is 2, so this frame completes the third second
    // since the start.
    Frames(1);
    EXPECT_TRUE(character.isRunning);
    EXPECT_EQ(follower.GetState(), State::Moving);
    EXPECT_FLOAT_EQ(follower.GetSpeed(), 4.0f);
    EXPECT_EQ(PlayingClip(character), "standard_run_inPlace");
    // The walking flag stays set once a walk has begun, so finding it false after five more
    // seconds rules out a walk at any moment since the start, not just now.
    Seconds(5.0f);
    EXPECT_FALSE(character.isWalking) << "the cancelled walk never came";
}

TEST_F(CharacterBehaviourTest, AWalkingCharacterThatIsAlertedPausesWhereItIsThenRunsOn) {
    CharacterBehaviour& character = Walking();
    SplineMove& follower = FollowerOf(character);
    character.onAlert();
    // Read before any frame is stepped, so it is the exact place of the alert, roughly 1.5 units
    // along the path.
    const float stoppedAt = follower.GetDistance();
    EXPECT_EQ(follower.GetState(), State::Paused);
    EXPECT_EQ(PlayingClip(character), "Alert_02");

    Frames(FramesOf(2.0f) - 1);
    EXPECT_EQ(follower.GetState(), State::Paused);
    EXPECT_FLOAT_EQ(follower.GetDistance(), stoppedAt);

    Frames(1);
    EXPECT_EQ(follower.GetState(), State::Moving);
    EXPECT_FLOAT_EQ(follower.GetSpeed(), 4.0f);
    EXPECT_EQ(PlayingClip(character), "standard_run_inPlace");
    Seconds(1.0f);
    // One second at run speed adds about 4 units, which clears the margin of 3. Going on at walk
    // speed would add only 1.5, and starting the path over would end near 4, short of the 4.5 or
    // so required here.
    EXPECT_GT(follower.GetDistance(), stoppedAt + 3.0f) << "resumed from where it stood, at run speed";
}

TEST_F(CharacterBehaviourTest, ARunningCharacterKeepsRunningAndTakesItsRunAgainAfterTheWait) {
    CharacterBehaviour& character = AddCharacter([](CharacterBehaviour& set) {
        // Starting on a run clip makes the character count as running without ever having walked,
        // which is the one combination in which the alert leaves path and clip alone.
        set.startAnimState = CharacterAnimEnum::fast_run_inPlace_Girl;
        set.GetSceneObject().GetComponent<SplineMove>()->startAutomatically = true;
    });
    SplineMove& follower = FollowerOf(character);
    character.startCharacterBehaviour();
    Frames(1);
    // A fast run clip sets the run speed by itself, so the speed is lowered to 1 first. The 4.0
    // read after the wait can then come only from the run being taken again.
    follower.ChangeSpeed(1.0f);

    character.onAlert();
    EXPECT_EQ(follower.GetState(), State::Moving);
    EXPECT_EQ(PlayingClip(character), "fast_run_inPlace_Girl") << "no alert clip while running";

    Seconds(2.0f);
    EXPECT_EQ(follower.GetState(), State::Moving);
    EXPECT_FLOAT_EQ(follower.GetSpeed(), 4.0f);
    EXPECT_EQ(PlayingClip(character), "standard_run_inPlace");
}

TEST_F(CharacterBehaviourTest, ACharacterThatEverWalkedStillStopsForTheAlertWhileRunning) {
    CharacterBehaviour& character = Walking();
    // This sets the running flag on top of the walking flag left by Walking(). With both set, the
    // alert pauses the path as it does for a walker, unlike in the test before, where only the
    // running flag was set.
    character.playAnimation(CharacterAnimEnum::standard_run_inPlace);
    character.onAlert();
    EXPECT_EQ(FollowerOf(character).GetState(), State::Paused) << "the walking flag is never cleared";
    EXPECT_EQ(PlayingClip(character), "Alert_02");
}

TEST_F(CharacterBehaviourTest, OnlyTheFirstAlertOfALivingCharacterCounts) {
    CharacterBehaviour& twice = AddCharacter();
    twice.startCharacterBehaviour();
    twice.onAlert();
    twice.onAlert();
    EXPECT_EQ(alerts_.size(), 1u);

    // Both characters report into the same vector, so a size that stays at 1 shows that the dead
    // one announced nothing.
    CharacterBehaviour& dead = AddCharacter(kAsIs, "Dead");
    dead.startCharacterBehaviour();
    dead.TarnCharacterDamage_onDie(&dead.GetSceneObject());
    dead.onAlert();
    EXPECT_EQ(alerts_.size(), 1u);
    EXPECT_FALSE(dead.isAlerted);
    EXPECT_EQ(PlayingClip(dead), "standing_death_forward_01");
}

TEST_F(CharacterBehaviourTest, OnlyTheFastRunClipsSetTheRunSpeed) {
    struct Case {
        CharacterAnimEnum clip;
        float speed;
    };
    // All four clips count as running, but the first leaves the speed at the 1.5 set in the loop,
    // while the others raise it to the fixture's run speed of 4.0.
    const std::array<Case, 4> cases = {{
        {CharacterAnimEnum::Girl_normal_run_inPlace, 1.5f},
        {CharacterAnimEnum::fast_run_inPlace_Girl, 4.0f},
        {CharacterAnimEnum::standard_run_inPlace, 4.0f},
        {CharacterAnimEnum::Suitcase_Run, 4.0f},
    }};
    for (const Case& c : cases) {
        CharacterBehaviour& character = AddCharacter();
        FollowerOf(character).ChangeSpeed(1.5f);
        character.playAnimation(c.clip);
        EXPECT_TRUE(character.isRunning) << CharacterAnimName(c.clip);
        EXPECT_FLOAT_EQ(FollowerOf(character).GetSpeed(), c.speed) << CharacterAnimName(c.clip);
        EXPECT_EQ(character.CurrentAnimState(), c.clip);
    }
}

TEST_F(CharacterBehaviourTest, SlowDownEndsEveryPendingSequenceAndFreezesTheClipAndPath) {
    // The two characters wait in different sequences, one for its walk and one for the run after
    // its alert, so a SlowDown that ended only one kind of wait would fail.
    CharacterBehaviour& alerted = Walking();
    CharacterBehaviour& idle = AddCharacter(kAsIs, "Idle");
    idle.startCharacterBehaviour();
    alerted.onAlert();
    Frames(1);

    idle.SlowDown();
    alerted.SlowDown();
    // Ten seconds outlast both the 3 second walk wait and the 2 second run wait, so a sequence
    // still alive would have moved its character by now.
    Seconds(10.0f);

    EXPECT_FALSE(idle.isWalking);
    // This path was never started, so it stays Stopped, while the other was already Paused by its
    // alert.
    EXPECT_EQ(FollowerOf(idle).GetState(), State::Stopped);
    EXPECT_FALSE(alerted.isRunning);
    EXPECT_EQ(FollowerOf(alerted).GetState(), State::Paused);
    const Animation& animation = *alerted.GetSceneObject().GetComponent<Animation>();
    // The clip is slowed to a hundredth of its speed and not stopped.
    EXPECT_FLOAT_EQ(animation.GetState("Alert_02")->GetSpeed(), 0.01f);
}

TEST_F(CharacterBehaviourTest, SlowDownWithoutAClipStillFreezesThePath) {
    CharacterBehaviour& character = Walking();
    character.playAnimation(CharacterAnimEnum::NONE);
    // The path was Moving until this call, so the pause checked next can come only from SlowDown
    // and not from an alert.
    character.SlowDown();
    EXPECT_EQ(FollowerOf(character).GetState(), State::Paused);
}

TEST_F(CharacterBehaviourTest, AnEscapeWaypointReportsTheCharacterItself) {
    CharacterBehaviour& character = AddCharacter([](CharacterBehaviour& set) {
        SplineMove& follower = *set.GetSceneObject().GetComponent<SplineMove>();
        // Bound as a scene would, with some other object as the argument.
        follower.events.At(2).bound.push_back(
            Listener{&set, "characterEscaped",
                     Ref<SceneObject>(&set.GetSceneObject().GetScene().CreateObject("Elsewhere"))});
    });
    character.startCharacterBehaviour();
    character.onAlert();
    // The wait of 2 seconds plus 100 units at speed 4 puts the arrival at 27 seconds. This stops
    // at 26, about 4 units short of the end, and the next step goes on to 28, one second past it.
    Seconds(2.0f + CharacterFixture::kPathLength / 4.0f - 1.0f);
    EXPECT_TRUE(escapes_.empty());

    Seconds(2.0f);
    EXPECT_EQ(escapes_, std::vector<SceneObject*>{&character.GetSceneObject()});
}

}  // namespace
}  // namespace platform
