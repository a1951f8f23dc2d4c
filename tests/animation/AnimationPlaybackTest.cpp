// Playing, stopping and rewinding clips; wrap modes, speed, normalized time and the time scale.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/animation/AnimationFixture.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Times here are sums of many float frame steps and are compared within this margin. Values set
// outright, such as the 0 after a rewind, are compared exactly.
constexpr float kTolerance = 1e-3f;

// The pose and the state's time are listed apart because they part ways past the end: a looping
// state shows x = 0.5 while its time has counted on to 1.5.
struct WrapCase {
    const char* wrap_mode;
    float x;       // pose after 1.5 s of a 1 s ramp
    bool playing;  // still playing then
    float time;    // the state's time then
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.wrap_mode;
}

class WrapModeTest : public AnimationFixture, public testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModeTest, DecidesWhatTheTimePastTheEndShows) {
    const WrapCase& wrap = GetParam();
    AnimationState& ramp = AddRamp("Ramp", wrap.wrap_mode);
    ASSERT_TRUE(animation_->Play("Ramp"));
    // A frame is 1/60 s, so 90 frames are 1.5 s, half a length past the end of the ramp.
    engine_.StepFrames(90);
    EXPECT_NEAR(X(), wrap.x, kTolerance);
    EXPECT_EQ(animation_->IsPlaying("Ramp"), wrap.playing);
    EXPECT_NEAR(ramp.GetTime(), wrap.time, kTolerance);
    // The same expected number serves for both times because the ramp is 1 s long.
    EXPECT_NEAR(ramp.GetNormalizedTime(), wrap.time, kTolerance);
}

// At 1.5 s a loop has started over and stands at 1.5 - 1 = 0.5, while pingPong is on its way back
// at 2 - 1.5 = 0.5. clampForever holds the end pose, yet it still plays and its time runs on.
INSTANTIATE_TEST_SUITE_P(
    Modes, WrapModeTest,
    testing::Values(WrapCase{"once", 1.0f, false, 0.0f},  // end pose stays; stopped, rewound
                    WrapCase{"loop", 0.5f, true, 1.5f}, WrapCase{"pingPong", 0.5f, true, 1.5f},
                    WrapCase{"clampForever", 1.0f, true, 1.5f}),
    [](const auto& test) { return std::string(test.param.wrap_mode); });

TEST_F(AnimationFixture, AStateCanOverrideItsClipsWrapMode) {
    AnimationState& ramp = AddRamp("Ramp", "once");
    ramp.SetWrapMode(WrapMode::Loop);
    animation_->Play("Ramp");
    engine_.StepFrames(90);
    EXPECT_TRUE(animation_->IsPlaying("Ramp"));
    EXPECT_NEAR(X(), 0.5f, kTolerance);
    // The override lives in the state. The clip is held as const and keeps the mode it was parsed
    // with.
    EXPECT_EQ(ramp.GetClip().GetWrapMode(), WrapMode::Once);
}

TEST_F(AnimationFixture, NegativeSpeedPlaysBackwardsFromWhereTheStateStands) {
    AnimationState& ramp = AddRamp("Ramp");
    // A rewound state stands at 0, which is already the end for backward playback, so the time is
    // moved to the end of the clip before Play.
    ramp.SetNormalizedTime(1.0f);
    ramp.SetSpeed(-1.0f);
    animation_->Play("Ramp");
    engine_.StepFrames(15);
    EXPECT_NEAR(X(), 0.75f, kTolerance);
    // The remaining 0.75 s are used up within this second; passing the start ends a "once" clip
    // just as passing the end does.
    engine_.StepFrames(60);
    EXPECT_NEAR(X(), 0.0f, kTolerance);
    EXPECT_FALSE(animation_->IsPlaying("Ramp"));
}

TEST_F(AnimationFixture, SpeedScalesThePaceAndZeroHolds) {
    // Four seconds leave room for the doubled pace: 30 frames at speed 2 reach 1 s, well before
    // the loop wraps.
    AnimationState& ramp = AddRamp("Ramp", "loop", 4.0f);
    ramp.SetSpeed(2.0f);
    animation_->Play("Ramp");
    engine_.StepFrames(30);
    EXPECT_NEAR(ramp.GetTime(), 1.0f, kTolerance);
    // Speed 0 holds the time but does not stop the clip, so it still counts as playing and is not
    // rewound.
    ramp.SetSpeed(0.0f);
    engine_.StepFrames(30);
    EXPECT_NEAR(ramp.GetTime(), 1.0f, kTolerance);
    EXPECT_TRUE(animation_->IsPlaying("Ramp"));
}

TEST_F(AnimationFixture, GameTimeDrivesPlaybackSoTheTimeScaleStretchesItAndZeroFreezesIt) {
    AnimationState& ramp = AddRamp("Ramp", "loop", 4.0f);
    animation_->Play("Ramp");
    Time::SetScale(0.5f);
    engine_.StepFrames(60);
    EXPECT_NEAR(ramp.GetTime(), 0.5f, kTolerance);
    // A zero scale freezes the time at the 0.5 s that 60 frames at half scale have given, and the
    // pose stays with it.
    Time::SetScale(0.0f);
    engine_.StepFrames(60);
    EXPECT_NEAR(ramp.GetTime(), 0.5f, kTolerance);
    EXPECT_NEAR(X(), 0.5f, kTolerance);
}

TEST_F(AnimationFixture, StopRewindsAndPlayThenStartsFromTheStart) {
    AnimationState& ramp = AddRamp("Ramp", "loop");
    animation_->Play("Ramp");
    engine_.StepFrames(30);
    EXPECT_TRUE(animation_->Play("Ramp"));  // a playing clip plays on from where it is
    engine_.StepFrames(6);
    // 30 + 6 frames make 0.6 s; had the second Play restarted the clip, this would read 0.1.
    EXPECT_NEAR(ramp.GetTime(), 0.6f, kTolerance);

    // Stop takes effect at once, with no frame stepped in between, and a stopped state does not
    // advance in the frames that follow.
    animation_->Stop("Ramp");
    EXPECT_FALSE(animation_->IsPlaying("Ramp"));
    EXPECT_EQ(ramp.GetTime(), 0.0f);
    engine_.StepFrames(6);
    EXPECT_EQ(ramp.GetTime(), 0.0f);
    animation_->Play("Ramp");
    engine_.StepFrames(6);
    EXPECT_NEAR(ramp.GetTime(), 0.1f, kTolerance);
}

TEST_F(AnimationFixture, RewindPutsClipsBackToTheirStartAndPlayingOnesPlayOn) {
    AnimationState& ramp = AddRamp("Ramp", "loop");
    AnimationState& other = AddRamp("Other", "loop");
    // On a layer of its own, since playing it on layer 0 would stop the first ramp.
    other.SetLayer(1);
    animation_->Play("Ramp");
    animation_->Play("Other");
    engine_.StepFrames(30);

    animation_->Rewind("Ramp");
    EXPECT_EQ(ramp.GetTime(), 0.0f);
    EXPECT_NEAR(other.GetTime(), 0.5f, kTolerance);
    engine_.StepFrames(6);
    EXPECT_NEAR(ramp.GetTime(), 0.1f, kTolerance);
    EXPECT_TRUE(animation_->IsPlaying("Ramp"));

    // Without a name the rewind covers both states, whatever their layer.
    animation_->Rewind();
    EXPECT_EQ(ramp.GetTime(), 0.0f);
    EXPECT_EQ(other.GetTime(), 0.0f);
}

TEST_F(AnimationFixture, NormalizedTimeCountsInClipLengthsAndSampleShowsItAtOnce) {
    AnimationState& ramp = AddRamp("Ramp", "clampForever", 2.0f);
    animation_->Play("Ramp");
    engine_.StepFrames(30);
    // 30 frames are 0.5 s, a quarter of the 2 s clip.
    EXPECT_NEAR(ramp.GetNormalizedTime(), 0.25f, kTolerance);
    EXPECT_EQ(ramp.GetLength(), 2.0f);

    ramp.SetNormalizedTime(0.75f);
    EXPECT_NEAR(ramp.GetTime(), 1.5f, kTolerance);
    // Setting the time moves the state but not yet the rig. Sample writes the pose without
    // stepping a frame, so the time stays at 1.5 s.
    animation_->Sample();
    EXPECT_NEAR(X(), 1.5f, kTolerance);
}

TEST_F(AnimationFixture, PlayReplacesTheClipsOfItsLayerButNotOfOtherLayers) {
    AddRamp("Walk", "loop");
    AddRamp("Run", "loop");
    AddRamp("Aim", "loop").SetLayer(1);
    animation_->Play("Walk");
    animation_->Play("Aim");
    engine_.StepFrames(6);

    // Walk shares layer 0 with Run, so it is stopped and rewound; Aim on layer 1 plays on.
    animation_->Play("Run");
    EXPECT_FALSE(animation_->IsPlaying("Walk"));
    EXPECT_EQ(animation_->GetState("Walk")->GetTime(), 0.0f);
    EXPECT_TRUE(animation_->IsPlaying("Run"));
    EXPECT_TRUE(animation_->IsPlaying("Aim"));

    // StopAll reaches across layers, so Aim goes as well as Run.
    animation_->Play("Walk", Animation::PlayMode::StopAll);
    EXPECT_TRUE(animation_->IsPlaying("Walk"));
    EXPECT_FALSE(animation_->IsPlaying("Run"));
    EXPECT_FALSE(animation_->IsPlaying("Aim"));
    // With no name given, one playing clip is enough for true.
    EXPECT_TRUE(animation_->IsPlaying());
    animation_->Stop();
    EXPECT_FALSE(animation_->IsPlaying());
}

TEST_F(AnimationFixture, ANameTheComponentDoesNotHoldPlaysNothing) {
    AddRamp("Ramp");
    EXPECT_FALSE(animation_->Play("walking_inPlace"));
    EXPECT_FALSE(animation_->CrossFade("walking_inPlace", 0.35f));
    // Holding a clip is not enough: Ramp is there, but no clip has been named as the default.
    EXPECT_FALSE(animation_->Play());  // no default clip
    EXPECT_FALSE(animation_->IsPlaying("walking_inPlace"));
    EXPECT_EQ(animation_->GetState("walking_inPlace"), nullptr);
    EXPECT_EQ((*animation_)["walking_inPlace"], nullptr);
    // Stopping or rewinding an unknown name does nothing, and the frames after it run as usual.
    animation_->Stop("walking_inPlace");
    animation_->Rewind("walking_inPlace");
    engine_.StepFrames(2);
    EXPECT_FALSE(animation_->IsPlaying());
}

TEST_F(AnimationFixture, TheDefaultClipPlaysWhenTheComponentIsEnabled) {
    SceneObject& button = scene().CreateObject("DailyBonus");
    // Inactive first, so that the component becomes enabled only once its clip and default name
    // are in place.
    button.SetActive(false);
    Animation& pulse = button.AddComponent<Animation>();
    pulse.AddClip(Clip("Pulse", R"({"length": 1, "wrapMode": "loop"})"));
    pulse.SetClipName("Pulse");
    button.SetActive(true);
    EXPECT_TRUE(pulse.IsPlaying("Pulse"));

    pulse.Stop();
    // The flag governs just the start on enabling; an explicit Play without a name still finds the
    // default clip.
    pulse.SetPlayAutomatically(false);
    button.SetActive(false);
    button.SetActive(true);
    EXPECT_FALSE(pulse.IsPlaying());
    EXPECT_TRUE(pulse.Play());
    EXPECT_TRUE(pulse.IsPlaying("Pulse"));
}

TEST_F(AnimationFixture, CurvesDriveTheObjectAndItsDescendantsByPath) {
    SceneObject& barrel = scene().CreateObject("Barrel", &rig_->GetTransform());
    SceneObject& flash = scene().CreateObject("Flash", &barrel.GetTransform());
    animation_->AddClip(Clip("Fire", R"({"length": 1, "curves": [
        {"path": "Barrel/Flash", "property": "localScale.y", "keys": [[0, 1], [1, 3]]},
        {"path": "Barrel/Flash", "property": "active", "interpolation": "constant", "keys": [[0, 1], [0.5, 0]]},
        {"path": "Barrel", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 40]]},
        {"property": "localPosition.y", "keys": [[0, 0], [1, -2]]}]})"));
    animation_->Play("Fire");
    // 15 frames are 0.25 s, so linear curves stand a quarter of the way: scale 1 + 2 × 0.25 = 1.5,
    // angle 40 × 0.25 = 10, y = -2 × 0.25 = -0.5.
    engine_.StepFrames(15);
    EXPECT_NEAR(flash.GetTransform().GetLocalScale().y, 1.5f, kTolerance);
    // The curve names y alone, so the other axes keep their own values.
    EXPECT_EQ(flash.GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_TRUE(flash.IsActiveSelf());
    EXPECT_NEAR(barrel.GetTransform().GetLocalEulerAngles().z, 10.0f, kTolerance);
    EXPECT_NEAR(rig_->GetTransform().GetLocalPosition().y, -0.5f, kTolerance);
    // Now at 0.75 s. The constant curve holds 1 up to its key at 0.5 and 0 from there on, so the
    // object has been switched off.
    engine_.StepFrames(30);
    EXPECT_FALSE(flash.IsActiveSelf());
}

TEST_F(AnimationFixture, ACurveWithoutATargetIsReportedOnceAndTheOthersPlay) {
    animation_->AddClip(Clip("Door", R"({"length": 1, "curves": [
        {"path": "Hinge", "property": "localEulerAngles.y", "keys": [[0, 0], [1, 90]]},
        {"property": "localScale.q", "keys": [[0, 0]]},
        {"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]})"));
    animation_->Play("Door");
    engine_.StepFrames(30);
    EXPECT_NEAR(X(), 0.5f, kTolerance);
    EXPECT_TRUE(Log::Contains(
        "Animation on Rig: clip \"Door\", curve \"Hinge\" localEulerAngles.y: no object at that "
        "path; the curve plays nothing"));
    EXPECT_TRUE(Log::Contains(
        "Animation on Rig: clip \"Door\", curve localScale.q: no such property; the curve plays nothing"));
    // Counts the warnings that mention this clip. Two broken curves over 30 frames must give two
    // lines, one for each curve and not one for each frame.
    int warnings = 0;
    for (const LogLine& line : Log::Lines()) {
        warnings += line.level == LogLevel::Warning && line.text.find("Door") != std::string::npos;
    }
    EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace platform
