// Screen 0 of the menu scene: the four main buttons, the daily-bonus button, the rating prompt's cadence and
// the back key's exit advert.
#pragma once

#include "frontend/BackKey.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

namespace SingleSceneTemplate {

class MainMenu : public platform::Component {
public:
    platform::Ref<platform::SceneObject> aboutUs;           // the about page
    platform::Ref<platform::SceneObject> rateUs;            // the rating prompt
    platform::Ref<platform::SceneObject> dailyBonusButton;  // carries an Animation that draws the eye
    bool isClear = false;  // scene value: erase the whole store at every showing (a clean slate for testing)
    bool once = false;     // the back key was just handled; cleared 1 second later
    // The scene's back key router: while it owns the key (a dialog or a screen goes back), no exit advert.
    platform::Ref<BackKey> backKey;

    using MMButtonClick = void(int index);
    // NOTE: class-wide by design: the screen manager routes the buttons by index (0 play, 1 about page,
    // 2 achievements, 3 leaderboards) and subscribes while it is enabled.
    static platform::Event<MMButtonClick> onMMbuttonclick;

    // Raises onMMbuttonclick; nothing happens while no one listens.
    void buttonClick(int index);

    static constexpr const char* kBackKey = BackKey::kBackKey;

protected:
    // Each showing: the optional erase, the first-time attention to the daily bonus, the rating cadence.
    void OnEnable() override;
    // The back key asks for the exit advert, at most once a second, unless a page or the prompt is open or
    // the key went to a dialog's or a screen's back button.
    void OnFrame() override;
    // The routine that clears `once` ends with the object, so the flag is cleared here too.
    void OnDisable() override;

private:
    void CountShowing();
    platform::Routine ClearOnceCR();
};

}  // namespace SingleSceneTemplate
