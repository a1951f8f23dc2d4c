// The settings panel: music and effects volumes and the graphics-quality level, each on a slider.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Slider;
}

// Sits on the panel's own object. The sliders are filled, and the stored quality applied, when the panel is
// first created; the game applies the stored quality as each scene starts as well, so a run that never
// opens the panel draws at the player's level too.
class MySettings : public platform::Component {
public:
    platform::Ref<platform::Slider> musicSlider;  // 0 to 1
    platform::Ref<platform::Slider> soundSlider;
    platform::Ref<platform::Slider> qualitySlider;

    // The sliders' change bindings: each passes its slider's value on.
    void MusicSliderValueChanged();
    void SoundSliderValueChanged();
    // Stores "Quality" (left to the store's own flush) and applies it.
    void QualitySliderValueChanged();
    // The close button: the click effect, then the panel hides.
    void CrossButtonClicked();

    // The graphics-quality level (0 to 5) of a quality slider position.
    static int QualityLevel(float value);

protected:
    void OnCreate() override;

private:
    static void ApplyQuality(float value);
};
