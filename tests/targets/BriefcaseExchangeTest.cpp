// The briefcase hand-over between two walking characters: its timings, its cancellation by an alert or a
// death, and the target's wrong-enemy answer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "targets/BreifcaseExchange.h"
#include "targets/GamePlayManagerHook.h"
#include "tests/targets/VehicleAndSetPieceFixture.h"

namespace platform {
namespace {

class BriefcaseExchangeTest : public VehicleAndSetPieceFixture {
protected:
    // A walks up +z carrying the case, B walks down toward him with an empty hand; C stands by.
    BriefcaseExchangeTest()
        : a_(MakeCharacter("A", Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 40.0f))),
          b_(MakeCharacter("B", Vec3(1.0f, 0.0f, 40.0f), Vec3(1.0f, 0.0f, 0.0f))),
          c_(MakeCharacter("C", Vec3(9.0f, 0.0f, 0.0f), Vec3(9.0f, 0.0f, 9.0f))),
          aCase_(CaseOf(a_, true)),
          bCase_(CaseOf(b_, false)) {
        for (CharacterBehaviour* walker : {&a_, &b_}) {
            StartWalking(*walker);
        }
        engine_.StepFrames(2);  // the exchanges' first frame takes their characters
    }

    static SceneObject& CaseOf(CharacterBehaviour& character, bool carried) {
        SceneObject& briefCase =
            character.GetSceneObject().GetScene().CreateObject("Case", &character.GetTransform());
        briefCase.SetActive(carried);
        character.GetSceneObject().AddComponent<BreifcaseExchange>().briefCase = &briefCase;
        return briefCase;
    }
    BreifcaseExchange& ExchangeOf(CharacterBehaviour& character) {
        return *character.GetSceneObject().GetComponent<BreifcaseExchange>();
    }
    // A meets B: the exchange starts on A's side; returns the game time of the meeting.
    double Meet() {
        ExchangeOf(a_).BriefCaseExchangeWith(&b_.GetSceneObject());
        return Now();
    }
    bool CasesSwapped() const { return !aCase_.IsActiveSelf() && bCase_.IsActiveSelf(); }
    bool CasesAsBefore() const { return aCase_.IsActiveSelf() && !bCase_.IsActiveSelf(); }

    CharacterBehaviour& a_;
    CharacterBehaviour& b_;
    CharacterBehaviour& c_;
    SceneObject& aCase_;
    SceneObject& bCase_;
};

TEST_F(BriefcaseExchangeTest, TheTwoTalkSwapTheCaseAtSevenSecondsAndWalkOnAtTen) {
    const double met = Meet();
    EXPECT_TRUE(FollowerOf(a_).IsPaused());
    EXPECT_TRUE(FollowerOf(b_).IsPaused());
    EXPECT_EQ(a_.CurrentAnimState(), CharacterAnimEnum::unarmed_idle_01);
    EXPECT_EQ(b_.CurrentAnimState(), CharacterAnimEnum::unarmed_idle_01);

    RunUntil(met, 5.95f);
    EXPECT_EQ(a_.CurrentAnimState(), CharacterAnimEnum::unarmed_idle_01);
    RunUntil(met, 6.05f);
    EXPECT_EQ(a_.CurrentAnimState(), CharacterAnimEnum::bage_exchange_L) << "the caller hands over";
    EXPECT_EQ(b_.CurrentAnimState(), CharacterAnimEnum::unarmed_idle_01);

    RunUntil(met, 6.95f);
    EXPECT_TRUE(CasesAsBefore());
    RunUntil(met, 7.05f);
    EXPECT_TRUE(CasesSwapped());

    RunUntil(met, 9.95f);
    EXPECT_TRUE(FollowerOf(a_).IsPaused());
    EXPECT_NE(a_.CurrentAnimState(), CharacterAnimEnum::Suitcase_walk);
    RunUntil(met, 10.05f);
    for (CharacterBehaviour* partner : {&a_, &b_}) {
        EXPECT_EQ(partner->CurrentAnimState(), CharacterAnimEnum::Suitcase_walk);
        EXPECT_TRUE(FollowerOf(*partner).IsMoving()) << "the talk's pause ran out";
    }
}

TEST_F(BriefcaseExchangeTest, TalkingTimeSetsTheStandAndTheWalkOn) {
    ExchangeOf(a_).talkingTime = 8;
    const double met = Meet();
    RunUntil(met, 7.95f);
    EXPECT_TRUE(FollowerOf(b_).IsPaused());
    EXPECT_TRUE(CasesSwapped()) << "the swap keeps its own 7 s";
    RunUntil(met, 8.05f);
    EXPECT_EQ(b_.CurrentAnimState(), CharacterAnimEnum::Suitcase_walk);
}

// Either partner dying during the talk: no hand-over clip, the case stays, the survivor walks on with no
// case. A dead partner's object (and the case it carries) goes 5 s after the death, so the hand-over is
// looked at before then.
class BriefcaseDeathTest : public BriefcaseExchangeTest, public testing::WithParamInterface<bool> {};

TEST_P(BriefcaseDeathTest, ADeathDuringTheTalkCancelsTheExchange) {
    const bool callerDies = GetParam();
    CharacterBehaviour& survivor = callerDies ? b_ : a_;
    const double met = Meet();
    RunUntil(met, 3.0f);
    Kill(callerDies ? a_ : b_);

    RunUntil(met, 7.5f);
    if (callerDies) {
        EXPECT_NE(a_.CurrentAnimState(), CharacterAnimEnum::bage_exchange_L);
    } else {
        EXPECT_EQ(a_.CurrentAnimState(), CharacterAnimEnum::unarmed_idle_01);
    }
    EXPECT_TRUE(CasesAsBefore());
    RunUntil(met, 12.0f);
    EXPECT_NE(survivor.CurrentAnimState(), CharacterAnimEnum::Suitcase_walk);
}

INSTANTIATE_TEST_SUITE_P(EitherPartner, BriefcaseDeathTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("CallerDies") : std::string("PartnerDies");
                         });

// An alert of anyone at second 3 ends all three steps; each side lets its own character walk on at once,
// and an alerted partner is then held by its own alert handling until it runs.
struct AlertCase {
    const char* alerted;
    bool callerHeld;
    bool partnerHeld;
};

void PrintTo(const AlertCase& c, std::ostream* out) {
    *out << "alerted " << c.alerted;
}

class BriefcaseAlertTest : public BriefcaseExchangeTest, public testing::WithParamInterface<AlertCase> {};

TEST_P(BriefcaseAlertTest, AnAlertDuringTheTalkCancelsTheExchangeAndFreesThePaths) {
    const AlertCase c = GetParam();
    const double met = Meet();
    RunUntil(met, 3.0f);
    Get<CharacterBehaviour>(c.alerted).onAlert();
    EXPECT_EQ(FollowerOf(a_).IsPaused(), c.callerHeld);
    EXPECT_EQ(FollowerOf(b_).IsPaused(), c.partnerHeld);

    RunUntil(met, 12.0f);
    EXPECT_NE(a_.CurrentAnimState(), CharacterAnimEnum::bage_exchange_L);
    EXPECT_TRUE(CasesAsBefore());
    EXPECT_NE(a_.CurrentAnimState(), CharacterAnimEnum::Suitcase_walk);
    EXPECT_NE(b_.CurrentAnimState(), CharacterAnimEnum::Suitcase_walk);
}

INSTANTIATE_TEST_SUITE_P(AnyCharacter, BriefcaseAlertTest,
                         testing::Values(AlertCase{"C", false, false}, AlertCase{"A", true, false},
                                         AlertCase{"B", false, true}),
                         [](const testing::TestParamInfo<AlertCase>& param) {
                             return std::string("Alerted") + param.param.alerted;
                         });

// The exchange bound to the end of the caller's path: the pause holds the caller on its last waypoint, and
// when the talk runs out or an alert frees it, its path has nothing left and it stays there.
class BriefcaseAtPathEndTest : public BriefcaseExchangeTest, public testing::WithParamInterface<bool> {};

TEST_P(BriefcaseAtPathEndTest, TheCallerStaysAtItsPathEndWhenFreed) {
    const bool alerted = GetParam();
    SplineMove& caller = FollowerOf(a_);
    double met = 0.0;
    caller.events.At(1).AddListener([this, &met] { met = Meet(); });
    RunUntil(Now(), 21.0f);
    ASSERT_GT(met, 0.0) << "the caller reached its path's end";
    ASSERT_TRUE(caller.IsPaused());
    const Vec3 end = caller.GetTransform().GetPosition();

    if (alerted) {
        RunUntil(met, 3.0f);
        c_.onAlert();
    }
    RunUntil(met, 12.0f);
    EXPECT_EQ(caller.GetState(), SplineMove::State::Finished);
    EXPECT_EQ(caller.GetTransform().GetPosition(), end);
}

INSTANTIATE_TEST_SUITE_P(FreedBy, BriefcaseAtPathEndTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Alert") : std::string("TalkEnd");
                         });

TEST_F(BriefcaseExchangeTest, TheTargetAnswersTheWrongEnemyQuery) {
    EXPECT_FALSE(GamePlayManagerHook::onWrongEnemyKilled.HasSubscribers()) << "only a target listens";
    BreifcaseExchange& target = ExchangeOf(a_);
    target.targetGuy = true;
    target.SetEnabled(false);
    target.SetEnabled(true);

    EXPECT_EQ(GamePlayManagerHook::onWrongEnemyKilled.Invoke(&b_.GetSceneObject()), true) << "another enemy";
    EXPECT_EQ(GamePlayManagerHook::onWrongEnemyKilled.Invoke(&a_.GetSceneObject()), false) << "the target";

    target.SetEnabled(false);
    EXPECT_FALSE(GamePlayManagerHook::onWrongEnemyKilled.HasSubscribers());
}

TEST_F(BriefcaseExchangeTest, DestroyedWhileEnabledTheTargetNoLongerListens) {
    BreifcaseExchange& target = ExchangeOf(a_);
    target.targetGuy = true;
    target.SetEnabled(false);
    target.SetEnabled(true);
    ASSERT_TRUE(GamePlayManagerHook::onWrongEnemyKilled.HasSubscribers());
    const std::size_t alertListeners = CharacterBehaviour::OnCharacterAlert.SubscriberCount();
    scene().Destroy(target);
    engine_.StepFrames(1);
    EXPECT_FALSE(GamePlayManagerHook::onWrongEnemyKilled.HasSubscribers());
    EXPECT_EQ(CharacterBehaviour::OnCharacterAlert.SubscriberCount(), alertListeners - 1);
}

}  // namespace
}  // namespace platform
