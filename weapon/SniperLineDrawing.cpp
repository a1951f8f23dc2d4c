/*
 * Stretches a line renderer between two scene objects and repeats this each frame, so the line
 * follows both as they move. Apart from that, the first frame works out and logs the world point
 * under the middle of the screen; the drawing does not use that result.
 */
#include "weapon/SniperLineDrawing.h"

#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Screen.h"

namespace {

std::string Describe(const platform::Vec3& v) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

}  // namespace

void SniperLineDrawing::OnFirstFrame() {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        platform::Log::Warning("SniperLineDrawing on '" + GetSceneObject().GetPath() +
                               "': no main camera; the screen centre is not placed");
        return;
    }
    const platform::Vec2 screen = platform::Screen::Size();
    // Half of each screen dimension, at depth 0: a screen of 1920 by 1080 gives (960, 540, 0).
    _centreInWorld =
        camera->ScreenToWorldPoint(platform::Vec3(screen.x / 2.0f, screen.y / 2.0f, 0.0f), screen);
    platform::Log::Info("_centreInWorld" + Describe(_centreInWorld));
}

void SniperLineDrawing::OnFrame() {
    if (!gameObject1 || !gameObject2 || !line) {
        return;
    }
    // Indices 0 and 1 are written below, so a shorter line is grown first.
    if (line->GetPositionCount() < 2) {
        line->SetPositionCount(2);
    }
    line->SetPosition(0, gameObject1->GetTransform().GetPosition());
    line->SetPosition(1, gameObject2->GetTransform().GetPosition());
}
