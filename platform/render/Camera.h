// A viewpoint the renderer draws the world from: lens, draw order, what it clears to, where on the screen.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/EnumField.h"
#include "platform/render/Ray.h"

namespace platform {

// What a camera's area shows before the world is drawn over it. Scene files give the number: Skybox 0,
// SolidColor 1, DepthOnly 2 (keeps the picture of the cameras drawn before, as a weapon camera over the
// world does), Nothing 3.
enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

template <>
struct FieldTraits<CameraClearFlags> : BoundedEnumField<CameraClearFlags, CameraClearFlags::Nothing> {};

// A camera draws while it is enabled on an object active in the hierarchy (the component's own flag). It
// looks along its object's forward axis (+z) with y up; the transform's scale is ignored.
//
// Screen points are pixels with the origin at the bottom-left corner of the screen, as the UI has them; the
// helpers take the screen size (the UI's Screen::Size() in the game) so that rendering needs no UI.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // draw order: higher depths draw later, over lower ones
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // for SolidColor, and for Skybox without a sky
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport: x, y, width, height as fractions of the screen
    int cullingMask = -1;               // bit n set: objects on layer n are drawn; -1 draws every layer

    // The enabled camera of the running scene whose object is tagged "MainCamera" (the first in scene order),
    // or else the first enabled camera; null when there is none.
    static Camera* Main();
    // Every enabled camera of the running scene in draw order: by depth, ties in scene order.
    static std::vector<Camera*> AllEnabled();

    // The viewport in pixels: x, y (bottom-left corner), width, height.
    Vec4 GetPixelRect(const Vec2& screenSize) const;
    float GetAspect(const Vec2& screenSize) const;
    // World to the camera's own space (x right, y up, z forward: the left-handed view space).
    Mat4 GetWorldToCameraMatrix() const;
    // The camera's space to clip space with depth -1 at the near plane and 1 at the far one.
    Mat4 GetProjectionMatrix(float aspect) const;

    // x, y: the pixel the world point shows at; z: its distance in front of the camera along the view axis
    // (negative behind it, where x and y come out mirrored).
    Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
    // The world point that shows at pixel (x, y) and lies z in front of the camera along the view axis; z 0
    // gives the camera's position.
    Vec3 ScreenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const;
    // The ray from the near plane through pixel `screen`, away from the camera.
    Ray ScreenPointToRay(const Vec2& screen, const Vec2& screenSize) const;

private:
    // The point of the camera's space that shows at pixel `screen` one unit in front of the camera.
    Vec3 ViewDirectionAt(const Vec2& screen, const Vec2& screenSize) const;
};

}  // namespace platform
