// The in-level HUD: the clip and kill counters, the health bar, the death overlays and the buttons' events.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

// A thin view: the gameplay manager writes it and handles its buttons. Its object is hidden until play begins
// and hidden again for bullet time.
class GamePlayUIManager : public platform::Component {
public:
    platform::Ref<platform::Text> clipText;            // remaining/size
    platform::Ref<platform::Text> killCountText;       // made/required
    platform::Ref<platform::SceneObject> healthBar;    // shown on the levels where enemies shoot back
    platform::Ref<platform::Image> healthBarFiller;    // 0 to 1
    platform::Ref<platform::SceneObject> bloodImage;   // shown when the player's health is gone
    platform::Ref<platform::SceneObject> mirrorImage;  // cracked glass, shown when the player is killed

    using ButtonDownEvent = void(platform::SceneObject* obj);
    using ButtonUpEvent = void(platform::SceneObject* obj);
    using PauseButtonEvent = void();
    // NOTE: class-wide by design: the gameplay manager forwards the fire, reload and zoom buttons to the
    // input control and handles the pause button; it subscribes while it is enabled.
    static platform::Event<ButtonDownEvent> OnButtonDown;
    static platform::Event<ButtonUpEvent> OnButtonUp;
    static platform::Event<PauseButtonEvent> OnPauseBtnEvent;

    // Bound to the press and release of the fire, reload and zoom buttons.
    void ButtonDown(platform::SceneObject* obj);
    void ButtonUp(platform::SceneObject* obj);
    // Bound to the pause button.
    void pauseButtonAction();
    // "Ammo" writes the clip counter, "Kills" the kill counter; any other key is ignored.
    void UpdateText(const std::string& str, const std::string& value);
    void UpdateHealthFiller(float value);
    void updateRemainingBullets(int clipSize, int remainingBullets);

    // Whether level `level` (0-based) shows the health bar: the levels where enemies shoot back.
    static bool HasHealthBar(int level);

protected:
    void OnFirstFrame() override;
    // A button hidden while held gets no release from the toolkit, so the HUD releases what is still held:
    // otherwise the rifle would go on firing behind the bullet-time camera.
    void OnDisable() override;

private:
    std::vector<platform::Ref<platform::SceneObject>> held_;  // pressed and not yet released
};
