// The helicopter level's take-off: the criminal runs to the helicopter, boards it and it lifts off along
// its own path.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
class SplineMove;
}  // namespace platform

// The steps are chained as delayed calls by name (startRunning, AdjustParent, startMovingPlane), in game
// time, so slow motion stretches them.
class chopperScript : public platform::Component {
public:
    // The camera that follows the take-off; off once the helicopter flies.
    platform::Ref<platform::SceneObject> chopperCamera;
    platform::Ref<platform::SceneObject> tpc_Player;  // the running figure; its Animation holds "Run"
    platform::Ref<platform::SceneObject> tpc_Parent;  // what the figure is placed under
    // Elements 0 to 6 carry a MeshRenderer, 7 to 9 a SkinnedMeshRenderer; hidden until shown here.
    std::vector<platform::Ref<platform::SceneObject>> gunMesh;

    // The figure runs; boarding 3 s later and take-off 7 s later.
    void startRunning();
    // Drops the figure's parent to the deck height, keeping its place on the ground plane.
    void AdjustParent();
    // Take-off: the guns show, the figure is gone, the helicopter follows its path and the camera goes off.
    void startMovingPlane();
    // Bound in scenes only: asks the camera's components to stop following.
    void disableSmoothFollow();
    void activateMeshes();

protected:
    void OnCreate() override;
    // Reads the stored level and either shows the guns at once or schedules the take-off sequence.
    void OnFirstFrame() override;

private:
    static constexpr std::size_t kMeshRenderers = 7;         // gunMesh elements 0..6
    static constexpr std::size_t kSkinnedMeshRenderers = 3;  // gunMesh elements 7..9
    static constexpr float kRunDelay = 2.2f;                 // from the start to the run
    static constexpr float kBoardDelay = 3.0f;               // from the run to boarding
    static constexpr float kTakeOffDelay = 7.0f;             // from the run to the take-off
    static constexpr float kDeckHeight = 0.33f;  // world height of the figure's parent once aboard

    static bool ShowsGunsAtOnce(int storedLevel);
    // Enables the renderer of type R (called `rendererName`) on gunMesh[index], or says what is missing.
    template <typename R>
    void EnableGunRenderer(std::size_t index, const char* rendererName);

    int level = 0;                           // the stored "CurrentLevel" read at start
    platform::Ref<platform::SplineMove> sM;  // the helicopter's own follower
};
