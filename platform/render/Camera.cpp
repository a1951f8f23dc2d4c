/*
 * Picks the cameras to draw with and maps between world points and screen pixels. Each mapping
 * goes through the camera's own space, where the half-height of the view at depth 1 is the tangent
 * of half the field of view and the aspect widens it. ViewDirectionAt holds the pixel-to-space
 * half, shared by ScreenToWorldPoint and ScreenPointToRay, while WorldToScreenPoint does the
 * reverse. All of them use the viewport in pixels, so a camera that covers part of the screen maps
 * within that part.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>  // perspectiveLH_NO
#include <glm/ext/matrix_transform.hpp>   // translate

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LiveComponents.h"

namespace platform {
namespace {

// Keeps a point in the camera's own plane from dividing by zero: it maps as if a hair in front.
constexpr float kMinViewDepth = 1e-6f;

}  // namespace

Camera* Camera::Main() {
    const std::vector<Camera*> cameras = LiveComponents<Camera>();
    const auto tagged = std::ranges::find_if(
        cameras, [](const Camera* camera) { return camera->GetSceneObject().CompareTag(kMainCameraTag); });
    if (tagged != cameras.end()) {
        return *tagged;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> cameras = LiveComponents<Camera>();
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    return cameras;
}

Vec4 Camera::GetPixelRect(const Vec2& screenSize) const {
    return {rect.x * screenSize.x, rect.y * screenSize.y, rect.z * screenSize.x, rect.w * screenSize.y};
}

float Camera::GetAspect(const Vec2& screenSize) const {
    const Vec4 pixels = GetPixelRect(screenSize);
    // A viewport without height counts as square, which avoids a division by zero.
    return pixels.w > 0.0f ? pixels.z / pixels.w : 1.0f;
}

Mat4 Camera::GetWorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // Built from position and rotation alone, so a scaled object does not stretch the view.
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1.0f), transform.GetPosition()) * glm::mat4_cast(transform.GetRotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::GetProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(fieldOfView * math::kDegToRad, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
    const Vec3 view(GetWorldToCameraMatrix() * Vec4(world, 1.0f));
    // Only depths within a hair of zero are replaced; a point behind keeps its negative depth,
    // which mirrors x and y. The returned z is the unaltered one.
    const float depthInFront = std::abs(view.z) < kMinViewDepth ? kMinViewDepth : view.z;
    const float halfHeight = std::tan(fieldOfView * 0.5f * math::kDegToRad) * depthInFront;
    const Vec2 ndc(view.x / (halfHeight * GetAspect(screenSize)), view.y / halfHeight);
    const Vec4 pixels = GetPixelRect(screenSize);
    // Maps -1..1 onto the viewport: at 60 degrees and depth 10 the half-height is about 5.77, so a
    // point 5.77 up has ndc.y 1 and lands on the top edge.
    return {pixels.x + (ndc.x * 0.5f + 0.5f) * pixels.z, pixels.y + (ndc.y * 0.5f + 0.5f) * pixels.w, view.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const {
    const Transform& transform = GetTransform();
    // The direction has z 1, so scaling it by screen.z sets the depth along the view axis, not the
    // distance from the camera.
    const Vec3 view = ViewDirectionAt(Vec2(screen), screenSize) * screen.z;
    return transform.GetPosition() + transform.GetRotation() * view;
}

Ray Camera::ScreenPointToRay(const Vec2& screen, const Vec2& screenSize) const {
    const Transform& transform = GetTransform();
    const Vec3 direction = transform.GetRotation() * ViewDirectionAt(screen, screenSize);
    // The origin uses the direction before it is normalized: with its depth still 1, the product
    // lies exactly on the near plane, even for pixels off centre.
    return {transform.GetPosition() + direction * nearClipPlane, glm::normalize(direction)};
}

Vec3 Camera::ViewDirectionAt(const Vec2& screen, const Vec2& screenSize) const {
    const Vec4 pixels = GetPixelRect(screenSize);
    const Vec2 ndc((screen.x - pixels.x) / pixels.z * 2.0f - 1.0f,
                   (screen.y - pixels.y) / pixels.w * 2.0f - 1.0f);
    const float halfHeight = std::tan(fieldOfView * 0.5f * math::kDegToRad);
    return {ndc.x * halfHeight * GetAspect(screenSize), ndc.y * halfHeight, 1.0f};
}

}  // namespace platform
