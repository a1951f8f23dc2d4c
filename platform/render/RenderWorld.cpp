/*
 * Answers the renderer's questions about the scene and resets the render settings when one
 * unloads. The lists are made on each call from the current engine's running scene; the engine
 * held here serves only to join and leave its systems.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/LiveComponents.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace platform {

RenderWorld::RenderWorld(Engine& engine) : engine_(engine) {
    engine_.AddSystem(*this);
}

RenderWorld::~RenderWorld() {
    engine_.RemoveSystem(*this);
}

std::vector<Camera*> RenderWorld::Cameras() const {
    // Asks Camera instead of LiveComponents, because cameras come in draw order.
    return Camera::AllEnabled();
}

std::vector<Renderer*> RenderWorld::Renderers() const {
    return LiveComponents<Renderer>();
}

std::vector<Light*> RenderWorld::Lights() const {
    return LiveComponents<Light>();
}

std::vector<ParticleSystem*> RenderWorld::ParticleSystems() const {
    return LiveComponents<ParticleSystem>();
}

std::vector<LineRenderer*> RenderWorld::LineRenderers() const {
    return LiveComponents<LineRenderer>();
}

void RenderWorld::SceneUnloading(Scene&) {
    RenderSettings::Reset();
}

}  // namespace platform
