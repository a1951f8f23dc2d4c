// The prison break-out: prisoners from the templates in turn, one every interval from the start of play,
// each started and handed to the level script, until the level ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SessionManager.h"
#include "platform/core/Log.h"
#include "targets/GamePlayManagerHook.h"
#include "targets/PrisonEscapeLevel.h"
#include "tests/targets/VehicleAndSetPieceFixture.h"

namespace platform {
namespace {

// Steps a loaded prison yard through its break-out and reads the result from a recording level,
// which collects each prisoner handed to it. The constructor loads the yard first, then creates
// that level and gives it to the stub manager, through which the break-out finds it. A test makes
// its changes to the yard, raises the start event and runs to just before or after a multiple of
// five seconds.
class PrisonEscapeLevelTest : public VehicleAndSetPieceFixture {
protected:
    PrisonEscapeLevelTest() {
        LoadScene("PrisonYard");
        level_ = &scene().CreateObject("Level").AddComponent<RecordingLevel>();
        Get<StubGamePlayManager>("GamePlay").level = level_;
    }

    // The start button of the objective screen; returns the game time it was pressed.
    double StartPlay() {
        // Raising the event runs its handlers at once and steps no frame, so the time returned is
        // the moment of the start.
        GamePlayManagerHook::OnStartGamePlay.Raise();
        return Now();
    }
    std::vector<std::string> Prisoners() const {
        std::vector<std::string> names;
        for (const auto& prisoner : level_->added) {
            // A destroyed prisoner keeps its place in the list as "gone", so the count and order
            // of the others still hold.
            names.push_back(prisoner ? prisoner->GetName() : "gone");
        }
        return names;
    }

    RecordingLevel* level_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(PrisonEscapeLevelTest, APrisonerEveryFiveSecondsCyclingThroughTheTemplates) {
    const double start = StartPlay();
    // The first prisoner also waits a full interval; none appears at the start itself.
    RunUntil(start, 4.95f);
    EXPECT_EQ(Prisoners(), Names{});
    RunUntil(start, 5.05f);
    ASSERT_EQ(Prisoners(), Names{"PrisonerA-1"});
    SceneObject& first = *level_->added[0];
    EXPECT_EQ(first.GetTransform().GetParent(), &At("Yard").GetTransform()) << "one of the yard's people";
    EXPECT_EQ(first.GetTransform().GetPosition(), Vec3(-4.0f, 0.0f, -5.0f)) << "at the template's own place";
    EXPECT_EQ(first.GetComponent<CharacterBehaviour>()->CurrentAnimState(),
              CharacterAnimEnum::standard_run_inPlace)
        << "started";

    RunUntil(start, 10.05f);
    EXPECT_EQ(Prisoners(), (Names{"PrisonerA-1", "PrisonerB-2"}));
    // The second template brings its own run clip, which shows that the copy keeps its template's
    // settings.
    EXPECT_EQ(level_->added[1]->GetComponent<CharacterBehaviour>()->CurrentAnimState(),
              CharacterAnimEnum::Suitcase_Run);
    RunUntil(start, 15.05f);
    EXPECT_EQ(Prisoners(), (Names{"PrisonerA-1", "PrisonerB-2", "PrisonerC-3"}));
    RunUntil(start, 20.05f);
    // The number counts prisoners, not copies of one template: the fourth takes the first of three
    // templates again and becomes PrisonerA-4.
    EXPECT_EQ(Prisoners(), (Names{"PrisonerA-1", "PrisonerB-2", "PrisonerC-3", "PrisonerA-4"}))
        << "a second copy of a template has a name of its own";
}

// The wait under way when the level ends still completes with its prisoner; then the break-out stops.
TEST_F(PrisonEscapeLevelTest, TheBreakOutEndsWithTheLevel) {
    const double start = StartPlay();
    // At 7 s the second wait, from 5 to 10 s, is already under way. Its prisoner still comes, and
    // by 30 s no third has followed.
    RunUntil(start, 7.0f);
    SessionManager::Get().LEVEL_END = true;
    RunUntil(start, 10.05f);
    EXPECT_EQ(Prisoners(), (Names{"PrisonerA-1", "PrisonerB-2"}));
    EXPECT_TRUE(level_->added[1]->GetComponent<CharacterBehaviour>()->IsActiveAndEnabled());
    RunUntil(start, 30.0f);
    EXPECT_EQ(Prisoners(), (Names{"PrisonerA-1", "PrisonerB-2"}));
}

TEST_F(PrisonEscapeLevelTest, ADisabledBreakOutIgnoresTheStartOfPlay) {
    Get<PrisonEscapeLevel>("Yard").SetEnabled(false);
    const double start = StartPlay();
    // Twelve seconds would have held two break-outs, at 5 and 10 s.
    RunUntil(start, 12.0f);
    EXPECT_EQ(Prisoners(), Names{});
}

TEST_F(PrisonEscapeLevelTest, NoTemplatesIsReportedAndNothingBreaksOut) {
    Get<PrisonEscapeLevel>("Yard")._prisonersArr.clear();
    const double start = StartPlay();
    // The report comes with the start itself, before any frame is stepped.
    EXPECT_TRUE(Log::Contains("PrisonEscapeLevel on 'Yard': _prisonersArr is empty; no prisoner breaks out"));
    RunUntil(start, 12.0f);
    EXPECT_EQ(Prisoners(), Names{});
}

TEST_F(PrisonEscapeLevelTest, AnEmptyTemplateSlotIsReportedAndSkippedInItsTurn) {
    Get<PrisonEscapeLevel>("Yard")._prisonersArr[0] = SceneTemplate{};
    const double start = StartPlay();
    RunUntil(start, 5.05f);
    EXPECT_TRUE(Log::Contains(
        "PrisonEscapeLevel on 'Yard': _prisonersArr element 0 names no template; no prisoner this time"));
    EXPECT_EQ(Prisoners(), Names{});
    RunUntil(start, 10.05f);
    // The empty slot uses up its turn and its five seconds but no number, so the next prisoner is
    // PrisonerB-1 and not PrisonerB-2.
    EXPECT_EQ(Prisoners(), Names{"PrisonerB-1"});
}

TEST_F(PrisonEscapeLevelTest, WithoutALevelScriptThePrisonerStillBreaksOutAndTheGapIsReported) {
    Get<StubGamePlayManager>("GamePlay").level = nullptr;
    const double start = StartPlay();
    RunUntil(start, 5.05f);
    // With no level to record it, the prisoner has to be looked up in the scene, under the yard.
    SceneObject* prisoner = scene().FindObject("Yard/PrisonerA-1");
    ASSERT_NE(prisoner, nullptr);
    EXPECT_EQ(prisoner->GetComponent<CharacterBehaviour>()->CurrentAnimState(),
              CharacterAnimEnum::standard_run_inPlace);
    EXPECT_TRUE(
        Log::Contains("PrisonEscapeLevel on 'Yard': no level script through _gpManager; prisoner "
                      "'PrisonerA-1' is left out of alerts and slow motion"));
}

// A level's objects go with their scene while enabled: the handler must go with them, or the next level's
// start would run a destroyed component.
TEST_F(PrisonEscapeLevelTest, DestroyedWhileEnabledItNoLongerListensForTheStart) {
    // Confirms the subscription first, since an event nobody had joined would pass the last check
    // as well.
    ASSERT_EQ(GamePlayManagerHook::OnStartGamePlay.SubscriberCount(), 1u);
    scene().Destroy(At("Yard"));
    // The check waits for a frame so that the destruction has been carried out.
    engine_.StepFrames(1);
    EXPECT_FALSE(GamePlayManagerHook::OnStartGamePlay.HasSubscribers());
}

}  // namespace
}  // namespace platform
