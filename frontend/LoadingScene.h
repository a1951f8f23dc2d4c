// The loading scene: the splash video once per process, the loading music and rotating backgrounds while the
// next scene loads, and a fixed wait before it takes over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AsyncSceneLoad;
class Image;
}  // namespace platform
class SceneLoadErrorPanel;

// Every change between the menu and gameplay scenes passes through here; the target is SessionManager's
// loadingSceneIndex.
class LoadingScene : public platform::Component {
public:
    static constexpr const char* kSplashVideo = "video/DovSplash.mp4";  // under the content folder
    static constexpr float kHoldSeconds = 9.0f;       // the loading screen shows at least this long
    static constexpr float kBackgroundPeriod = 2.0f;  // seconds between background changes, and each fade

    std::vector<platform::Ref<platform::Image>> LoadingImages;  // the background pictures, stacked
    int lastBgIndex = 0;                                        // the picture faded last
    // A filled image that grows with the wait, so the player sees the nine seconds pass; empty until the
    // wait begins (after the splash), full when the next scene may take over.
    platform::Ref<platform::Image> progressBar;
    platform::Ref<SceneLoadErrorPanel> loadErrorPanel;  // shown when the target cannot load

    // One background change, called on a repeating timer: a picture other than the last one fades out and
    // the last one fades back in. With fewer than two pictures nothing changes.
    void LoadBackgrounds();
    // Bound to the error panel's back button: the click effect, then the prepared menu takes over on its
    // main screen. Does nothing but the click while no menu is prepared.
    void ReturnToMenu();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Waits out the splash (the engine is suspended while it plays), then the music and the load.
    platform::Routine LoadCR(bool splashPlaying);
    // Names the scene that cannot load on the error panel, once the menu's own held-back load has shown
    // whether there is a way back to it.
    platform::Routine LoadFailedCR(std::string sceneName);

    std::shared_ptr<platform::AsyncSceneLoad> load_;  // held so its activation can be allowed later
    std::shared_ptr<platform::AsyncSceneLoad> menu_;  // the way back, prepared after the target failed
    float hold_started_ = -1.0f;                      // game time the wait began; negative before
};
