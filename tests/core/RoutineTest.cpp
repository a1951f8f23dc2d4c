/*
 * Runs coroutines on a component by stepping the engine by frames or seconds, and reads their
 * progress from a step counter and recorded finish times. The tests cover waits in game time and
 * real time, the ways a routine can be stopped or paused, and calls delayed by name. The expected
 * counts rest on frames of 1/60 second and on a routine running to its first wait inside
 * StartRoutine. The time scale is set before a routine starts, so that the whole wait runs under
 * it.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Routine.h"
#include "tests/core/CoreFixture.h"

namespace platform {
namespace {

// Counts the steps of a routine that waits `seconds` of game time between steps.
class Waiter : public Component {
public:
    int steps = 0;
    float finishedAt = -1.0f;
    float finishedAtReal = -1.0f;

    Routine Wait(float seconds) {
        // The parameter is copied into the coroutine frame, so it is still valid after the
        // starting call has returned.
        co_await WaitForSeconds{seconds};
        finishedAt = Time::Now();
        finishedAtReal = Time::RealNow();
        ++steps;
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        ++steps;
    }
    Routine EveryFrame() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        ++steps;
        // A coroutine can only be left at a suspension point, so the body runs on to the co_await
        // below and is not resumed from there.
        StopRoutine("self");
        co_await NextFrame{};
        ++steps;  // never reached
    }
};

class RoutineTest : public CoreFixture {
protected:
    // Initialised after the CoreFixture base has been constructed, which is what makes scene()
    // usable here.
    Waiter& waiter = scene().CreateObject("W").AddComponent<Waiter>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnce) {
    waiter.StartRoutine(waiter.EveryFrame());
    // The first step happens before any frame; three frames then bring the count to 4.
    EXPECT_EQ(waiter.steps, 1);
    engine_.StepFrames(3);
    EXPECT_EQ(waiter.steps, 4);
}

TEST_F(RoutineTest, GameTimeWaitIsStretchedBySlowMotion) {
    Time::SetScale(0.2f);
    const float startedAt = Time::RealNow();
    waiter.StartRoutine(waiter.Wait(1.0f));
    // One game second at scale 0.2 takes 1 / 0.2 = 5 real seconds. The steps count real time, so
    // 4.9 is too early and 5.1 in total is enough.
    engine_.StepSeconds(4.9f);
    EXPECT_EQ(waiter.steps, 0);
    engine_.StepSeconds(0.2f);
    EXPECT_EQ(waiter.steps, 1);
    EXPECT_NEAR(waiter.finishedAtReal - startedAt, 5.0f, 0.02f);
}

TEST_F(RoutineTest, GameTimeWaitFreezesAtTimeScaleZeroButRealTimeWaitDoesNot) {
    Time::SetScale(0.0f);
    waiter.StartRoutine(waiter.Wait(0.5f));
    waiter.StartRoutine(waiter.WaitReal(0.5f));
    engine_.StepSeconds(10.0f);
    EXPECT_EQ(waiter.steps, 1) << "only the real-time wait is over";
    Time::SetScale(1.0f);
    // No game time passed at scale 0, so the full 0.5 seconds are still to be waited.
    engine_.StepSeconds(0.55f);
    EXPECT_EQ(waiter.steps, 2);
}

TEST_F(RoutineTest, ExactWaitEndsOnTheFrameItIsDue) {
    waiter.StartRoutine(waiter.Wait(1.0f));
    const float startedAt = Time::Now();
    // 59 frames make about 0.983 seconds and the 60th reaches 1. Rounding in the summed frame
    // times must not push the end to frame 61.
    engine_.StepFrames(59);
    EXPECT_EQ(waiter.steps, 0);
    engine_.StepFrames(1);
    EXPECT_EQ(waiter.steps, 1);
    EXPECT_NEAR(waiter.finishedAt - startedAt, 1.0f, 1e-4f);
}

TEST_F(RoutineTest, StopsByNameByHandleOrAll) {
    RoutineHandle handle = waiter.StartRoutine(waiter.EveryFrame());
    waiter.StartRoutine(waiter.EveryFrame(), "named");
    waiter.StartRoutine(waiter.EveryFrame(), "other");
    EXPECT_EQ(waiter.steps, 3);
    waiter.StopRoutine(handle);
    EXPECT_FALSE(waiter.IsRoutineRunning(handle));
    waiter.StopRoutine("named");
    engine_.StepFrames(1);
    // The three starts gave 3 steps, and only "other" is left to add one.
    EXPECT_EQ(waiter.steps, 4);
    waiter.StopAllRoutines();
    engine_.StepFrames(1);
    EXPECT_EQ(waiter.steps, 4);
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    waiter.StartRoutine(waiter.StopsItself(), "self");
    engine_.StepFrames(2);
    EXPECT_EQ(waiter.steps, 1);
    // A stopped routine must leave the scheduler, not merely stay suspended in it.
    EXPECT_EQ(engine_.GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DisabledComponentsRoutinesPauseAndResume) {
    waiter.StartRoutine(waiter.EveryFrame());
    waiter.SetEnabled(false);
    engine_.StepFrames(5);
    // Frames that pass while the component is disabled are not made up later: 1 step before, 2
    // after, 3 in all.
    EXPECT_EQ(waiter.steps, 1);
    waiter.SetEnabled(true);
    engine_.StepFrames(2);
    EXPECT_EQ(waiter.steps, 3);
}

TEST_F(RoutineTest, RoutinesEndWhenTheObjectIsDeactivatedOrDestroyed) {
    waiter.StartRoutine(waiter.EveryFrame());
    waiter.GetSceneObject().SetActive(false);
    // Unlike disabling the component, deactivating its object ends the routine, so activating it
    // again at once does not bring the routine back.
    waiter.GetSceneObject().SetActive(true);
    engine_.StepFrames(3);
    EXPECT_EQ(waiter.steps, 1);

    waiter.StartRoutine(waiter.EveryFrame());
    scene().Destroy(waiter.GetSceneObject());
    engine_.StepFrames(3);
    EXPECT_EQ(engine_.GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedAndRepeatingCallsByName) {
    Recorder& recorder = scene().CreateObject("R").AddComponent<Recorder>(log_, "r", false);
    recorder.Invoke("Tick", 0.5f);
    recorder.InvokeRepeating("Tick", 1.0f, 1.0f);
    EXPECT_TRUE(recorder.IsInvoking("Tick"));
    // The extra 0.05 keeps the call due at second 3 clear of the edge.
    engine_.StepSeconds(3.05f);
    EXPECT_EQ(CountOf("r.tick"), 4);  // 0.5, 1, 2, 3
    recorder.CancelInvoke("Tick");
    // Long enough for the calls at 4 and 5 seconds, had the repetition not been cancelled.
    engine_.StepSeconds(2.0f);
    EXPECT_EQ(CountOf("r.tick"), 4);
    EXPECT_FALSE(recorder.IsInvoking("Tick"));
}

TEST_F(RoutineTest, DelayedCallOfAnUnknownOperationIsReported) {
    Recorder& recorder = scene().CreateObject("R").AddComponent<Recorder>(log_, "r", false);
    recorder.Invoke("Nothing", 0.1f);
    // The name is checked when the call is requested, so the message is there before any frame has
    // run.
    EXPECT_TRUE(Log::Contains("cannot call 'Nothing' later: Recorder has no such operation"));
    EXPECT_FALSE(recorder.IsInvoking("Nothing"));
}

}  // namespace
}  // namespace platform
