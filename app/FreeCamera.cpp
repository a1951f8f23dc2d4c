#include "app/FreeCamera.h"

#include <algorithm>
#include <vector>

#include "frontend/BackKey.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace app {
namespace {

constexpr const char* kObjectName = "FreeCamera";

// The camera the scene would show: the first live one tagged "MainCamera", else the first live one.
const platform::Camera* SceneMainCamera(const std::vector<platform::Camera*>& cameras) {
    const platform::Camera* first = nullptr;
    for (const platform::Camera* camera : cameras) {
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        if (camera->GetSceneObject().CompareTag(platform::Camera::kMainCameraTag)) {
            return camera;
        }
        first = first != nullptr ? first : camera;
    }
    return first;
}

}  // namespace

void FreeCamera::OnEnable() {
    const platform::Vec3 angles = GetTransform().GetEulerAngles();
    yaw_ = angles.y;
    pitch_ = platform::math::Clamp(platform::math::DeltaAngle(0.0f, angles.x), -kMaxPitch, kMaxPitch);
}

void FreeCamera::OnFrame() {
    if (platform::Input::GetButtonDown(SingleSceneTemplate::BackKey::kBackKey)) {
        platform::Engine::Current().RequestQuit();
    }
    Look();
    Move();
}

void FreeCamera::Look() {
    if (platform::Input::GetButton(kLookButton)) {
        yaw_ = platform::math::Repeat(yaw_ + platform::Input::GetAxisRaw("Mouse X") * lookSpeed, 360.0f);
        // The mouse's up is positive and a positive pitch looks down.
        pitch_ = platform::math::Clamp(pitch_ - platform::Input::GetAxisRaw("Mouse Y") * lookSpeed,
                                       -kMaxPitch, kMaxPitch);
    }
    GetTransform().SetRotation(platform::math::EulerToQuat(platform::Vec3(pitch_, yaw_, 0.0f)));
}

void FreeCamera::Move() {
    platform::Transform& transform = GetTransform();
    platform::Vec3 direction = transform.Forward() * platform::Input::GetAxisRaw("Vertical") +
                               transform.Right() * platform::Input::GetAxisRaw("Horizontal") +
                               platform::math::kUp * platform::Input::GetAxisRaw(kLiftAxis);
    // Diagonal keys are no faster than straight ones; a half-pushed stick stays slower.
    if (platform::math::Length(direction) > 1.0f) {
        direction = platform::math::Normalized(direction);
    }
    const float speed = moveSpeed * (platform::Input::GetButton(kFastButton) ? fastMultiplier : 1.0f);
    transform.SetPosition(transform.GetPosition() + direction * (speed * platform::Time::UnscaledDelta()));
}

void RegisterViewerComponents() {
    platform::TypeRegistry::Get()
        .Register<FreeCamera>("FreeCamera")
        .Field("moveSpeed", &FreeCamera::moveSpeed)
        .Field("fastMultiplier", &FreeCamera::fastMultiplier)
        .Field("lookSpeed", &FreeCamera::lookSpeed);
}

FreeCamera& AttachFreeCamera(platform::Scene& scene) {
    if (FreeCamera* attached = scene.FindComponent<FreeCamera>(true)) {
        return *attached;
    }
    const std::vector<platform::Camera*> cameras = scene.FindComponents<platform::Camera>(true);
    const platform::Camera* main = SceneMainCamera(cameras);
    float highestDepth = 0.0f;
    for (const platform::Camera* camera : cameras) {
        highestDepth = std::max(highestDepth, camera->depth);
    }

    platform::SceneObject& object = scene.CreateObject(kObjectName);
    object.SetTag(platform::Camera::kMainCameraTag);
    // Held inactive until placed and given its lens, so that the flight starts from the scene's view.
    object.SetActive(false);
    platform::Camera& camera = object.AddComponent<platform::Camera>();
    if (main != nullptr) {
        object.GetTransform().SetPosition(main->GetTransform().GetPosition());
        object.GetTransform().SetRotation(main->GetTransform().GetRotation());
        camera.fieldOfView = main->fieldOfView;
        camera.nearClipPlane = main->nearClipPlane;
        camera.farClipPlane = main->farClipPlane;
        camera.backgroundColor = main->backgroundColor;
        // A camera that draws over the others' picture (a weapon's) shows only its own layers: the free
        // camera, alone on the screen, keeps its own clearing and draws every layer instead.
        const bool overlay = main->clearFlags == platform::CameraClearFlags::DepthOnly ||
                             main->clearFlags == platform::CameraClearFlags::Nothing;
        if (!overlay) {
            camera.clearFlags = main->clearFlags;
            camera.cullingMask = main->cullingMask;
        }
    }
    camera.depth = highestDepth + 1.0f;
    FreeCamera& flier = object.AddComponent<FreeCamera>();
    for (platform::Camera* other : cameras) {
        other->SetEnabled(false);
    }
    object.SetActive(true);
    return flier;
}

}  // namespace app
