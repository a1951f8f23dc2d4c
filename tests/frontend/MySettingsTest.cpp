// The settings panel: the quality level table, the sliders filled when the panel is first created, and
// each slider's change.
#include <gtest/gtest.h>

#include <string>

#include "frontend/MySettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Slider.h"
#include "tests/frontend/MenuFixture.h"

namespace platform {
namespace {

// Two groups of tests share this file: a table that pins where one quality level ends and the next
// begins, and fixture tests that drive a panel built in code. The fixture tests add the panel
// closed and wire its sliders, then activate it, which is when stored values reach the sliders and
// the quality level is applied. The results are read back from the sliders, the sound object,
// Prefs and QualitySettings.
struct QualityCase {
    float value;
    int level;
};

class QualityLevelTest : public testing::TestWithParam<QualityCase> {};

TEST_P(QualityLevelTest, SliderPositionGivesItsLevel) {
    EXPECT_EQ(MySettings::QualityLevel(GetParam().value), GetParam().level) << GetParam().value;
}

// The inner cases bracket each limit a thousandth apart: 0.167 still gives level 0 and 0.168 gives
// level 1. The name adds 0.5 before the cast because the cast truncates, so a product just under
// 334 would otherwise become 333. GoogleTest needs each name in the suite to be unique.
INSTANTIATE_TEST_SUITE_P(
    Limits, QualityLevelTest,
    testing::Values(QualityCase{0.0f, 0}, QualityCase{0.167f, 0}, QualityCase{0.168f, 1},
                    QualityCase{0.334f, 1}, QualityCase{0.335f, 2}, QualityCase{0.501f, 2},
                    QualityCase{0.502f, 3}, QualityCase{0.668f, 3}, QualityCase{0.669f, 4},
                    QualityCase{0.835f, 4}, QualityCase{0.836f, 5}, QualityCase{1.0f, 5}),
    [](const testing::TestParamInfo<QualityCase>& tested) {
        // 0.334 is "At334", in thousandths.
        return "At" + std::to_string(static_cast<int>(tested.param.value * 1000.0f + 0.5f));
    });

class MySettingsTest : public MenuFixture {
protected:
    // The panel as a scene holds it, closed until opened; its sliders start where the scene left them.
    MySettings& AddPanel() {
        // The panel must be inactive before the component is added, so that its sliders are
        // assigned by the time it first opens.
        SceneObject& panel = AddInactive("Settings");
        MySettings& settings = panel.AddComponent<MySettings>();
        settings.musicSlider = &Add<Slider>("Music", &panel);
        settings.soundSlider = &Add<Slider>("Effects", &panel);
        settings.qualitySlider = &Add<Slider>("Quality", &panel);
        return settings;
    }
};

TEST_F(MySettingsTest, OpeningFillsTheSlidersAndAppliesTheStoredQuality) {
    sound_->MusicVolume(0.25f);
    sound_->SoundVolume(0.75f);
    Prefs::SetFloat("Quality", 0.4f);
    // Level 5 differs from the level that 0.4 gives (2, between 0.335 and 0.501), so the last
    // check can pass only if opening applied the stored value.
    QualitySettings::SetLevel(5);
    MySettings& settings = AddPanel();
    EXPECT_EQ(QualitySettings::GetLevel(), 5) << "nothing applies before the panel opens";
    settings.GetSceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(settings.musicSlider->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(settings.soundSlider->GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(settings.qualitySlider->GetValue(), 0.4f);
    EXPECT_EQ(QualitySettings::GetLevel(), 2);
}

TEST_F(MySettingsTest, FreshInstallShowsTheDefaultVolumesAndFullQuality) {
    // Starting from level 0 proves that the 5 below comes from opening the panel.
    QualitySettings::SetLevel(0);
    MySettings& settings = AddPanel();
    settings.GetSceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(settings.musicSlider->GetValue(), 0.4f);
    EXPECT_FLOAT_EQ(settings.soundSlider->GetValue(), 0.8f);
    EXPECT_FLOAT_EQ(settings.qualitySlider->GetValue(), 1.0f);
    EXPECT_EQ(QualitySettings::GetLevel(), 5);
    EXPECT_FALSE(Prefs::HasKey("Quality")) << "showing the stored values writes nothing";
}

TEST_F(MySettingsTest, SlidersSetTheVolumesAndTheQuality) {
    MySettings& settings = AddPanel();
    settings.GetSceneObject().SetActive(true);
    // The handler is called by hand after each SetValue, since AddPanel connects no slider to it.
    settings.musicSlider->SetValue(0.1f);
    settings.MusicSliderValueChanged();
    settings.soundSlider->SetValue(0.2f);
    settings.SoundSliderValueChanged();
    // 0.6 lies between 0.502 and 0.668, hence level 3 below.
    settings.qualitySlider->SetValue(0.6f);
    settings.QualitySliderValueChanged();
    EXPECT_FLOAT_EQ(sound_->MusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(sound_->SoundVolume(), 0.2f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Music", 0.0f), 0.1f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Sound", 0.0f), 0.2f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Quality", 0.0f), 0.6f);
    EXPECT_EQ(QualitySettings::GetLevel(), 3);
}

TEST_F(MySettingsTest, CloseButtonClicksAndHidesThePanel) {
    MySettings& settings = AddPanel();
    settings.GetSceneObject().SetActive(true);
    settings.CrossButtonClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(settings.GetSceneObject().IsActiveSelf());
}

}  // namespace
}  // namespace platform
