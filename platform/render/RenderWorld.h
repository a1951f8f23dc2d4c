// What the renderer draws this frame, read from the running scene, and the render settings' tie to it.
#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class Camera;
class Light;
class LineRenderer;
class ParticleSystem;
class Renderer;

// Joins the engine's frame when constructed and leaves it when destroyed; it must go before its engine. The
// game has one, headless or not: besides answering the backend, it puts RenderSettings back to the defaults
// as each scene unloads, so that a scene's sky and light never leak into the next.
//
// Every list is of components enabled on objects active in the hierarchy, gathered afresh on each call by
// walking the scene (no registry to keep in step), in scene order unless said otherwise.
class RenderWorld : public EngineSystem {
public:
    explicit RenderWorld(Engine& engine);
    ~RenderWorld() override;
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // In draw order (Camera::AllEnabled).
    std::vector<Camera*> Cameras() const;
    // Every kind: mesh, skinned, particle and line renderers.
    std::vector<Renderer*> Renderers() const;
    std::vector<Light*> Lights() const;
    std::vector<ParticleSystem*> ParticleSystems() const;
    std::vector<LineRenderer*> LineRenderers() const;

    void SceneUnloading(Scene& scene) override;

private:
    Engine& engine_;
};

}  // namespace platform
