// Clip curves drive UI properties: a fade of an image's alpha, a slide of its anchored position.
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimationProperties.h"
#include "tests/support/EngineFixture.h"

namespace platform {
namespace {

// Plays a one-second clip that drives two components of one object, and samples it half way and
// after its end.
TEST(UiAnimationPropertiesTest, CurvesFadeAndSlideAnImage) {
    Log::SetEcho(false);
    Engine engine;
    engine.GetScenes().Register("Ui", [](Scene&) { return true; });
    engine.GetScenes().Load("Ui");
    engine.StepFrames(1);
    // The clip's property names are tied to component fields here: "alpha" reaches the w of the
    // image's colour.
    RegisterUiAnimationProperties();
    RegisterUiAnimationProperties();  // a second call is harmless

    SceneObject& object = engine.GetScene().CreateObject("Panel");
    auto& rect = object.AddComponent<RectTransform>();
    auto& image = object.AddComponent<Image>();
    auto& animation = object.AddComponent<Animation>();
    const auto clip = ClipFile::Parse("FadeIn", R"({
        "wrapMode": "once",
        "curves": [
            {"path": "", "property": "alpha", "keys": [[0, 0], [1, 1]]},
            {"path": "", "property": "anchoredPosition.x", "keys": [[0, -100], [1, 0]]}
        ]})",
                                      "FadeIn.json");
    ASSERT_NE(clip, nullptr);
    animation.AddClip(clip);
    ASSERT_TRUE(animation.Play("FadeIn"));
    engine.StepSeconds(0.5f);
    // Half way, alpha is 0.5 and x is half of -100. Both tolerances are 5% of the curve's range,
    // since whole frames need not land exactly on 0.5 seconds.
    EXPECT_NEAR(image.color.w, 0.5f, 0.05f);
    EXPECT_NEAR(rect.anchoredPosition.x, -50.0f, 5.0f);
    // At 1.5 seconds the clip is past its last keys, and a "once" clip must leave their exact
    // values in place.
    engine.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(image.color.w, 1.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0.0f);
}

}  // namespace
}  // namespace platform
