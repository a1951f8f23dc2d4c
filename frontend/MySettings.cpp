/*
 * Connects the three settings sliders to what they control. When the panel is created, the current
 * volumes and the stored quality are put into the sliders; afterwards each change handler reads
 * its slider and passes the value to the sound manager or, for quality, to the store and the
 * renderer.
 */
#include "frontend/MySettings.h"

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "data/Progress.h"
#include "platform/core/SceneObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"

using SingleSceneTemplate::Constants;

// The first limit that the value does not exceed decides the level. A position of 0.5 is above
// 0.167 and 0.334 but not above 0.501, so it gives level 2; anything above 0.835 gives 5.
int MySettings::QualityLevel(float value) {
    // WARNING: the first two limits are single-precision and the other three double-precision comparisons,
    // as the level table has always been; do not make them uniform.
    const double widened = value;
    if (value <= 0.167f) {
        return 0;
    }
    if (value <= 0.334f) {
        return 1;
    }
    if (widened <= 0.501) {
        return 2;
    }
    if (widened <= 0.668) {
        return 3;
    }
    if (widened <= 0.835) {
        return 4;
    }
    return 5;
}

void MySettings::ApplyQuality(float value) {
    platform::QualitySettings::SetLevel(QualityLevel(value));
}

void MySettings::OnCreate() {
    // The stored values are shown without calling the sliders' bindings, which would write them back.
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        if (musicSlider) {
            musicSlider->SetValueWithoutNotify(sound->MusicVolume());
        }
        if (soundSlider) {
            soundSlider->SetValueWithoutNotify(sound->SoundVolume());
        }
    }
    if (qualitySlider) {
        qualitySlider->SetValueWithoutNotify(
            platform::Prefs::GetFloatWithin(Constants::quality, Progress::kDefaultQuality, 0.0f, 1.0f));
        // Applied explicitly because the slider was filled without notifying, so its change
        // handler did not run.
        ApplyQuality(qualitySlider->GetValue());
    }
}

void MySettings::MusicSliderValueChanged() {
    // With no sound manager or no assigned slider, the change is ignored.
    if (SoundManager* sound = SoundManager::Instance.Get(); sound != nullptr && musicSlider) {
        sound->MusicVolume(musicSlider->GetValue());
    }
}

void MySettings::SoundSliderValueChanged() {
    if (SoundManager* sound = SoundManager::Instance.Get(); sound != nullptr && soundSlider) {
        sound->SoundVolume(soundSlider->GetValue());
    }
}

void MySettings::QualitySliderValueChanged() {
    if (!qualitySlider) {
        return;
    }
    const float value = qualitySlider->GetValue();
    platform::Prefs::SetFloat(Constants::quality, value);
    ApplyQuality(value);
}

void MySettings::CrossButtonClicked() {
    SoundManager::PlayFX(SoundManager::FX::ButtonClick);
    GetSceneObject().SetActive(false);
}
