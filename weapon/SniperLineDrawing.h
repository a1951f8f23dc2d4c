// A straight line between two scene objects, redrawn each frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class LineRenderer;
class SceneObject;
}  // namespace platform

class SniperLineDrawing : public platform::Component {
public:
    platform::Ref<platform::SceneObject> gameObject1;  // the line's start
    platform::Ref<platform::SceneObject> gameObject2;  // the line's end
    platform::Ref<platform::LineRenderer> line;

protected:
    // Logs where the screen centre lies in the world, through the main camera.
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    platform::Vec3 _centreInWorld{0.0f};
};
