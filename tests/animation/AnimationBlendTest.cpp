// Blending: cross-fades, weights within a layer, layers over layers, Euler curves and added properties.
#include <gtest/gtest.h>

#include "platform/animation/AnimationProperties.h"
#include "platform/core/Engine.h"
#include "tests/animation/AnimationFixture.h"

namespace platform {
namespace {

constexpr float kTolerance = 1e-3f;

TEST_F(AnimationFixture, CrossFadeMovesTheWeightsOverTheFadeAndBlendsThePoseMidway) {
    AnimationState& idle = AddHold("Idle", 0.0f);
    AnimationState& aim = AddHold("Aim", 10.0f);
    AnimationState& breath = AddHold("Breath", 0.0f);
    breath.SetLayer(1);
    animation_->Play("Idle");
    animation_->Play("Breath");
    breath.SetWeight(0.0f);  // on its own layer and at no weight: untouched by the fade, adds nothing
    engine_.StepFrames(1);

    ASSERT_TRUE(animation_->CrossFade("Aim", 0.5f));
    engine_.StepFrames(15);
    EXPECT_NEAR(idle.GetWeight(), 0.5f, kTolerance);
    EXPECT_NEAR(aim.GetWeight(), 0.5f, kTolerance);
    EXPECT_NEAR(X(), 5.0f, 0.01f);
    EXPECT_TRUE(animation_->IsPlaying("Idle"));

    engine_.StepFrames(16);
    EXPECT_FALSE(animation_->IsPlaying("Idle"));
    EXPECT_EQ(idle.GetTime(), 0.0f);
    EXPECT_EQ(aim.GetWeight(), 1.0f);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_TRUE(animation_->IsPlaying("Breath"));
}

TEST_F(AnimationFixture, CrossFadeBackStartsFromTheWeightsWhereTheyStand) {
    AnimationState& idle = AddHold("Idle", 0.0f);
    AnimationState& aim = AddHold("Aim", 10.0f);
    animation_->Play("Idle");
    animation_->CrossFade("Aim", 1.0f);
    engine_.StepFrames(15);  // aim at 0.25
    animation_->CrossFade("Idle", 0.5f);
    engine_.StepFrames(15);  // over 0.25 s of 0.5 s: each weight halfway to its new target
    EXPECT_NEAR(idle.GetWeight(), 0.875f, kTolerance);
    EXPECT_NEAR(aim.GetWeight(), 0.125f, kTolerance);
    engine_.StepFrames(16);
    EXPECT_FALSE(animation_->IsPlaying("Aim"));
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(AnimationFixture, CrossFadeFadesTheGameTimeAndTheTimeScaleFreezesIt) {
    AnimationState& idle = AddHold("Idle", 0.0f);
    AddHold("Aim", 10.0f);
    animation_->Play("Idle");
    animation_->CrossFade("Aim", 0.5f);
    Time::SetScale(0.0f);
    engine_.StepFrames(30);
    EXPECT_EQ(idle.GetWeight(), 1.0f);
    Time::SetScale(0.5f);
    engine_.StepFrames(30);
    EXPECT_NEAR(idle.GetWeight(), 0.5f, kTolerance);
}

struct BlendCase {
    const char* name;
    float lower_a;  // weight of "A" (x = 0, y = 4), layer 0; 0: not playing
    float lower_b;  // weight of "B" (x = 10), layer 0
    float upper;    // weight of "Top" (x = 20), layer 1
    float x;
    float y;
};
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class BlendRuleTest : public AnimationFixture, public testing::WithParamInterface<BlendCase> {};

TEST_P(BlendRuleTest, AveragesALayerByWeightAndLetsHigherLayersOverrideWhereTheyHaveWeight) {
    const BlendCase& blend = GetParam();
    animation_->AddClip(Clip("A", R"({"length": 1, "curves": [
        {"property": "localPosition.x", "keys": [[0, 0]]}, {"property": "localPosition.y", "keys": [[0, 4]]}]})"));
    AddHold("B", 10.0f);
    AddHold("Top", 20.0f).SetLayer(1);
    const std::pair<const char*, float> plays[] = {
        {"A", blend.lower_a}, {"B", blend.lower_b}, {"Top", blend.upper}};
    for (const auto& [name, weight] : plays) {
        AnimationState& state = *animation_->GetState(name);
        state.SetEnabled(weight > 0.0f);
        state.SetWeight(weight);
    }
    rig_->GetTransform().SetLocalPosition(Vec3(0.0f, -1.0f, 0.0f));
    animation_->Sample();
    EXPECT_NEAR(X(), blend.x, kTolerance);
    EXPECT_NEAR(rig_->GetTransform().GetLocalPosition().y, blend.y, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, BlendRuleTest,
    testing::Values(BlendCase{"WeightedAverage", 1.0f, 3.0f, 0.0f, 7.5f, 4.0f},
                    BlendCase{"FullUpperLayerOverrides", 1.0f, 0.0f, 1.0f, 20.0f, 4.0f},
                    BlendCase{"PartialUpperLayerMixes", 1.0f, 0.0f, 0.25f, 5.0f, 4.0f},
                    BlendCase{"LoneStateShowsItsPoseAtAnyWeight", 0.0f, 0.3f, 0.0f, 10.0f, -1.0f},
                    BlendCase{"UndrivenChannelsKeepTheirValue", 0.0f, 0.0f, 0.5f, 20.0f, -1.0f}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AnimationFixture, AnEulerCurveTurnsThroughEveryAngleWithoutFlipping) {
    AnimationState& spin =
        animation_->AddClip(Clip("TyreSpin", R"({"length": 1, "wrapMode": "loop", "curves": [
        {"property": "localEulerAngles.x", "keys": [[0, 0], [1, 360]]}]})"));
    animation_->Play("TyreSpin");
    for (const float time : {0.2f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        spin.SetTime(time);
        animation_->Sample();
        const Quat expected = math::EulerToQuat(Vec3(360.0f * time, 0.0f, 0.0f));
        EXPECT_LT(math::Angle(rig_->GetTransform().GetLocalRotation(), expected), 0.5f) << "at " << time;
    }

    // Set again by someone else to the same rotation in another form (the quaternion's negative): past 90
    // degrees of pitch the angles read back differ from those written, and the ones written still stand.
    spin.SetTime(0.3f);
    animation_->Sample();
    rig_->GetTransform().SetLocalRotation(-rig_->GetTransform().GetLocalRotation());
    spin.SetTime(0.35f);
    animation_->Sample();
    EXPECT_LT(
        math::Angle(rig_->GetTransform().GetLocalRotation(), math::EulerToQuat(Vec3(126.0f, 0.0f, 0.0f))),
        0.5f);

    // Turned by someone else meanwhile: the channels the clip leaves alone take that turn.
    rig_->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    spin.SetTime(0.25f);
    animation_->Sample();
    const Quat expected = math::EulerToQuat(Vec3(90.0f, 90.0f, 0.0f));
    EXPECT_LT(math::Angle(rig_->GetTransform().GetLocalRotation(), expected), 0.5f);
}

// A pose that writes what the last one did leaves the transform reading as not moved (what physics and the
// world poses go by), yet one changed by someone else in between is set back.
TEST_F(AnimationFixture, AStillPoseLeavesTheTransformUnmovedButSetsBackAChangeBySomeoneElse) {
    animation_->AddClip(Clip("Hold", R"({"length": 1, "wrapMode": "loop", "curves": [
        {"property": "localEulerAngles.x", "keys": [[0, 120], [1, 120]]},
        {"property": "localPosition.y", "keys": [[0, 2], [1, 2]]}]})"));
    animation_->Play("Hold");
    engine_.StepFrames(2);
    Transform& transform = rig_->GetTransform();
    transform.GetPosition();  // read, so that the next move counts
    const unsigned moves = transform.GetMoveCount();
    engine_.StepFrames(3);
    EXPECT_EQ(transform.GetMoveCount(), moves);

    transform.SetLocalEulerAngles(Vec3(0.0f, 45.0f, 0.0f));
    transform.SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    engine_.StepFrames(1);
    EXPECT_LT(math::Angle(transform.GetLocalRotation(), math::EulerToQuat(Vec3(120.0f, 45.0f, 0.0f))), 0.5f);
    EXPECT_EQ(transform.GetLocalPosition(), Vec3(1.0f, 2.0f, 0.0f));
}

// A property of a module's own component, as the UI registers alpha and colours.
class Glow : public Component {
public:
    Vec4 tint{0.1f, 0.2f, 0.3f, 1.0f};
    float level = 0.0f;
};

// A module of its own adding two properties, once per process as the game's modules do: the table of
// properties outlives every test.
void RegisterGlowProperties() {
    [[maybe_unused]] static const bool registered = [] {
        const auto withGlow = [](auto access) {
            return [access](SceneObject& target) -> std::optional<PropertyAccess> {
                Glow* glow = target.GetComponent<Glow>();
                return glow != nullptr ? std::optional<PropertyAccess>(access(*glow)) : std::nullopt;
            };
        };
        AnimationProperties::Register(
            "glow", withGlow([](Glow& glow) {
                return PropertyAccess{[&glow](const Vec4& v) { glow.level = v.x; }, {}};
            }));
        AnimationProperties::Register("tint", withGlow([](Glow& glow) {
                                          return PropertyAccess{[&glow](const Vec4& v) { glow.tint = v; },
                                                                [&glow] { return glow.tint; }};
                                      }),
                                      4);
        return true;
    }();
}

TEST_F(AnimationFixture, ModulesAddPropertiesThatBindWhereTheTargetHasWhatTheyNeed) {
    RegisterGlowProperties();
    Glow& glow = rig_->AddComponent<Glow>();
    scene().CreateObject("Plain", &rig_->GetTransform());
    animation_->AddClip(Clip("Flash", R"({"length": 1, "curves": [
        {"property": "glow", "keys": [[0, 0], [1, 1]]},
        {"property": "tint.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Plain", "property": "glow", "keys": [[0, 0]]}]})"));
    animation_->Play("Flash");
    engine_.StepFrames(15);
    EXPECT_NEAR(glow.level, 0.25f, kTolerance);
    EXPECT_NEAR(glow.tint.w, 0.75f, kTolerance);
    EXPECT_EQ(glow.tint.x, 0.1f);
    EXPECT_TRUE(
        Log::Contains("Animation on Rig: clip \"Flash\", curve \"Plain\" glow: the object has nothing this "
                      "property animates; the curve plays nothing"));
}

}  // namespace
}  // namespace platform
