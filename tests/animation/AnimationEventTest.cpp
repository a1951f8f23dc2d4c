// Clip events: each fires once per pass over its time, in playback order, in every wrap mode and direction.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/animation/AnimationFixture.h"

namespace platform {
namespace {

using Marks = std::vector<std::string>;

// A 1 s clip with events at its start, middle and end, each marking its own time.
constexpr const char* kMarkedClip = R"({"length": 1, "wrapMode": "%s", "events": [
    {"time": 1, "operation": "Mark", "argument": "1"},
    {"time": 0.5, "operation": "Mark", "argument": "0.5"},
    {"time": 0, "operation": "Mark", "argument": "0"}]})";

struct EventCase {
    const char* name;
    const char* wrap_mode;
    float speed;
    float start;  // normalized time playback starts from
    float time_scale;
    float seconds;  // real seconds stepped
    Marks marks;
};
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class EventPassTest : public AnimationFixture, public testing::WithParamInterface<EventCase> {};

TEST_P(EventPassTest, FiresEachEventOncePerPassInPlaybackOrder) {
    const EventCase& pass = GetParam();
    char json[512];
    // The clip text serves as the format string, with the wrap mode filling its single %s; a
    // literal percent sign added to that text would have to be doubled.
    std::snprintf(json, sizeof json, kMarkedClip, pass.wrap_mode);
    AnimationState& state = animation_->AddClip(Clip("Marked", json));
    state.SetSpeed(pass.speed);
    // The start is set before Play, which plays on from where the state stands. The backwards
    // "once" case relies on this to begin at the end of the clip.
    state.SetNormalizedTime(pass.start);
    Time::SetScale(pass.time_scale);
    animation_->Play("Marked");
    engine_.StepSeconds(pass.seconds);
    // The whole list is compared, so a repeated, lost or misplaced mark fails. The clip lists its
    // events from last to first, so the order expected here comes from playback and not from the
    // text.
    EXPECT_EQ(events_->marks, pass.marks);
}

// At a loop's wrap the end and the start both count as passed: backwards from 0, 1.25 s give 0,
// then 1 at the wrap, 0.5, 0 and 1 again. A pingPong turn passes its end once, so 2.75 s give a
// single 1 and a single 0 at the turns. Starting at 0.25 leaves out the event at 0.
INSTANTIATE_TEST_SUITE_P(
    Passes, EventPassTest,
    testing::Values(
        EventCase{"Once", "once", 1, 0, 1, 1.5f, {"0", "0.5", "1"}},
        EventCase{"OnceAtHalfTimeScale", "once", 1, 0, 0.5f, 2.5f, {"0", "0.5", "1"}},
        EventCase{"OnceHalfway", "once", 1, 0, 0.5f, 1.25f, {"0", "0.5"}},
        EventCase{"FrozenByTimeScaleZero", "once", 1, 0, 0, 1.5f, {}},
        EventCase{"OnceBackwards", "once", -1, 1, 1, 1.5f, {"1", "0.5", "0"}},
        EventCase{"LoopAcrossTwoWraps", "loop", 1, 0, 1, 2.25f, {"0", "0.5", "1", "0", "0.5", "1", "0"}},
        EventCase{"LoopAtHalfTimeScale", "loop", 1, 0, 0.5f, 2.5f, {"0", "0.5", "1", "0"}},
        EventCase{"LoopBackwardsWraps", "loop", -1, 0, 1, 1.25f, {"0", "1", "0.5", "0", "1"}},
        EventCase{"PingPongTurnsOnce", "pingPong", 1, 0, 1, 2.75f, {"0", "0.5", "1", "0.5", "0", "0.5"}},
        EventCase{"ClampForeverPassesTheEndOnce", "clampForever", 1, 0, 1, 3, {"0", "0.5", "1"}},
        EventCase{"FromMidClip", "once", 1, 0.25f, 1, 1, {"0.5", "1"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AnimationFixture, ReversingMidClipFiresThePassedEventsAgainInReverse) {
    AnimationState& state = animation_->AddClip(Clip("Reload", R"({"length": 1, "events": [
        {"time": 0.25, "operation": "Mark", "argument": "a"},
        {"time": 0.5, "operation": "Mark", "argument": "b"}]})"));
    animation_->Play("Reload");
    engine_.StepSeconds(0.6f);
    EXPECT_EQ(events_->marks, (Marks{"a", "b"}));
    // The time stays near 0.6 and just its direction changes, so the next 0.6 s cross 0.5 first
    // and 0.25 second.
    state.SetSpeed(-1.0f);
    engine_.StepSeconds(0.6f);
    EXPECT_EQ(events_->marks, (Marks{"a", "b", "b", "a"}));
}

TEST_F(AnimationFixture, AFlightEventSetsTheTimeScaleThatThenPacesTheClip) {
    AnimationState& flight = animation_->AddClip(Clip("BulletFlight", R"({"length": 2, "events": [
        {"time": 0.5, "operation": "SetTimeScale", "argument": 0.25},
        {"time": 1, "operation": "SetTimeScale", "argument": 1}]})"));
    animation_->Play("BulletFlight");
    engine_.StepSeconds(1.0f);
    EXPECT_EQ(Time::Scale(), 0.25f);
    EXPECT_NEAR(flight.GetTime(), 0.625f, 0.01f);  // 0.5 s, then 0.5 s at a quarter of the pace
    // The clip has about 0.375 s to go to its second event, which takes 1.5 real seconds at a
    // quarter of the pace. Two seconds are therefore enough to reach it and restore the scale.
    engine_.StepSeconds(2.0f);
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(AnimationFixture, AnEventNoComponentReceivesIsReportedOnce) {
    animation_->AddClip(Clip("Shoot", R"({"length": 1, "wrapMode": "loop", "events": [
        {"time": 0.5, "operation": "OnAnimationCompleteEvent", "argument": 1}]})"));
    animation_->Play("Shoot");
    // Three seconds of a 1 s loop pass the event at 0.5, 1.5 and 2.5, so a report on each pass
    // would count three.
    engine_.StepSeconds(3.0f);
    int reports = 0;
    for (const LogLine& line : Log::Lines()) {
        reports +=
            line.text ==
            "Animation on Rig: no component of the object receives the event \"OnAnimationCompleteEvent\"";
    }
    EXPECT_EQ(reports, 1);
}

// Drops every clip of the animation it is handed when an event asks it to.
class ClipDropper : public Component {
public:
    // Needs an Animation on the same object. The empty list removes the very clip whose event is
    // being delivered.
    void Drop() { GetSceneObject().GetComponent<Animation>()->SetClips({}); }
};

TEST_F(AnimationFixture, AReceiverMayDropTheClipsWhileEventsOfTheFrameAreStillDue) {
    TypeRegistry::Get().Register<ClipDropper>("ClipDropper").Operation("Drop", &ClipDropper::Drop);
    rig_->AddComponent<ClipDropper>();
    // Both events lie within the first frame of 1/60 s, about 0.0167, so they fall due together.
    // Drop is listed first, and the mark after it must still arrive although its clip is gone by
    // then.
    animation_->AddClip(Clip("Crash", R"({"length": 1, "events": [
        {"time": 0.01, "operation": "Drop"},
        {"time": 0.01, "operation": "Mark", "argument": "after"}]})"));
    animation_->Play("Crash");
    // The second frame runs with the clips already dropped, so updating an emptied component is
    // covered too.
    engine_.StepFrames(2);
    EXPECT_EQ(events_->marks, (Marks{"after"}));
    EXPECT_EQ(animation_->GetState("Crash"), nullptr);
}

}  // namespace
}  // namespace platform
