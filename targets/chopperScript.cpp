// The helicopter's take-off sequence as chained delayed calls.
#include "targets/chopperScript.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/paths/SplineMove.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/Prefs.h"

namespace {

// NOTE: nothing in the game writes this key, so the default level 1 (the take-off sequence) is what plays.
constexpr const char* kCurrentLevelKey = "CurrentLevel";
constexpr int kDefaultLevel = 1;
// Must stay out of the list in ShowsGunsAtOnce, which is tested first and would skip the sequence.
constexpr int kTakeOffLevel = 1;

}  // namespace

// Fetched before the delayed steps need it; a helicopter without a follower leaves it empty, which
// startMovingPlane checks.
void chopperScript::OnCreate() {
    sM = GetSceneObject().GetComponent<platform::SplineMove>();
}

// A level in neither branch, such as 3 or 9, leaves the guns as the scene has them and schedules
// nothing.
void chopperScript::OnFirstFrame() {
    level = platform::Prefs::GetInt(kCurrentLevelKey, kDefaultLevel);
    if (ShowsGunsAtOnce(level)) {
        activateMeshes();
    } else if (level == kTakeOffLevel) {
        // Counted from this frame, the run comes at 2.2 s, boarding at 5.2 s and take-off at 9.2
        // s.
        Invoke("startRunning", kRunDelay);
    }
}

bool chopperScript::ShowsGunsAtOnce(int storedLevel) {
    constexpr std::array<int, 10> kLevels{2, 5, 6, 7, 8, 11, 12, 13, 14, 15};
    return std::find(kLevels.begin(), kLevels.end(), storedLevel) != kLevels.end();
}

void chopperScript::startRunning() {
    auto* animation = tpc_Player ? tpc_Player->GetComponent<platform::Animation>() : nullptr;
    if (animation == nullptr || !animation->Play("Run")) {
        platform::Log::Warning("chopperScript on '" + GetSceneObject().GetPath() +
                               "': tpc_Player has no Animation holding \"Run\"; the figure does not run");
    }
    // Scheduled even when the run animation is missing, so the take-off still happens. Both delays
    // count from now, which puts take-off 4 s after boarding.
    Invoke("AdjustParent", kBoardDelay);
    Invoke("startMovingPlane", kTakeOffDelay);
}

void chopperScript::AdjustParent() {
    if (!tpc_Parent) {
        return;
    }
    platform::Transform& parent = tpc_Parent->GetTransform();
    // Just the height changes: (4, 2, 9) becomes (4, 0.33, 9).
    platform::Vec3 position = parent.GetPosition();
    position.y = kDeckHeight;
    parent.SetPosition(position);
}

// Each reference is checked on its own, so a missing one does not hold up the other steps.
void chopperScript::startMovingPlane() {
    activateMeshes();
    if (tpc_Player) {
        tpc_Player->SetActive(false);
    }
    if (sM) {
        sM->StartMove();
    } else {
        platform::Log::Warning("chopperScript on '" + GetSceneObject().GetPath() +
                               "': no SplineMove on the helicopter; it does not take off");
    }
    if (chopperCamera) {
        chopperCamera->SetActive(false);
    }
}

void chopperScript::disableSmoothFollow() {
    if (chopperCamera) {
        chopperCamera->SendMessage("disableSmoothFollow");
    }
}

void chopperScript::activateMeshes() {
    // Position in gunMesh decides which renderer type is looked for, so reordering the list in a
    // scene breaks the match.
    for (std::size_t i = 0; i < kMeshRenderers; ++i) {
        EnableGunRenderer<platform::MeshRenderer>(i, "MeshRenderer");
    }
    for (std::size_t i = kMeshRenderers; i < kMeshRenderers + kSkinnedMeshRenderers; ++i) {
        EnableGunRenderer<platform::SkinnedMeshRenderer>(i, "SkinnedMeshRenderer");
    }
}

template <typename R>
void chopperScript::EnableGunRenderer(std::size_t index, const char* rendererName) {
    R* renderer = nullptr;
    // A list that is too short, an unset element and an object lacking the renderer all end in the
    // same warning, and the remaining elements are still tried.
    if (index < gunMesh.size() && gunMesh[index]) {
        renderer = gunMesh[index]->GetComponent<R>();
    }
    if (renderer == nullptr) {
        platform::Log::Warning("chopperScript on '" + GetSceneObject().GetPath() + "': gunMesh element " +
                               std::to_string(index) + " has no " + rendererName + "; it stays hidden");
        return;
    }
    renderer->SetEnabled(true);
}
