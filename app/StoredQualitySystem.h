// Keeps the graphics-quality level the player chose in force from the first frame and in every scene.
#pragma once

#include "platform/core/Engine.h"

namespace app {

// The settings panel applies the stored "Quality" only when it is first created, so a run that never opens
// it (the viewer, a bot, a level started straight away) would draw at the highest level whatever the player
// chose. This applies the stored value when constructed and as each scene starts; the panel's slider still
// changes it at once. Joins the engine's frame when constructed and leaves it when destroyed.
class StoredQualitySystem : public platform::EngineSystem {
public:
    explicit StoredQualitySystem(platform::Engine& engine);
    ~StoredQualitySystem() override;
    StoredQualitySystem(const StoredQualitySystem&) = delete;
    StoredQualitySystem& operator=(const StoredQualitySystem&) = delete;

    void SceneStarted(platform::Scene& scene) override;

    // The level the store holds, as the settings' slider shows it.
    static int StoredLevel();

private:
    static void Apply();

    platform::Engine& engine_;
};

}  // namespace app
