/*
 * Tells the type registry which render components exist and which of their members can be reached
 * by name. Each type is listed with its fields, properties that go through a getter and setter,
 * and operations. The quoted names are what scene files use, so renaming a C++ member is harmless
 * while changing a text breaks the files that hold it.
 */
#include "platform/render/RenderRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialField.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneRenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {
namespace {

void RegisterRenderers(TypeRegistry& registry) {
    // The materials are a property because they are read and set through the shared-material
    // methods. The types below and ParticleSystem name Renderer as their base instead of listing
    // "materials" again.
    registry.Register<Renderer>("Renderer")
        .Property("materials", &Renderer::GetSharedMaterials, &Renderer::SetSharedMaterials);
    registry.Register<MeshRenderer, Renderer>("MeshRenderer").Field("mesh", &MeshRenderer::mesh);
    registry.Register<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
        .Field("boundsCenter", &SkinnedMeshRenderer::boundsCenter)
        .Field("boundsSize", &SkinnedMeshRenderer::boundsSize);
    // The points go through SetPositions, which replaces the whole list, so the point count
    // follows from it and has no entry of its own.
    registry.Register<LineRenderer, Renderer>("LineRenderer")
        .Property("positions", &LineRenderer::GetPositions, &LineRenderer::SetPositions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void RegisterParticles(TypeRegistry& registry) {
    // Only the settings are fields. The live particles, the cycle time and the playing state are
    // not, so a scene file starts a system through playOnAwake, and callers by name use the
    // operations. No limits are given here: EmitOverTime takes a negative emissionRate as 0, and
    // Emit takes a negative maxParticles as no room.
    registry.Register<ParticleSystem, Renderer>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Pause", &ParticleSystem::Pause)
        .Operation("Clear", &ParticleSystem::Clear)
        .Operation("Emit", &ParticleSystem::Emit);
}

// These types name no Renderer base, so they have no "materials".
void RegisterViewAndLight(TypeRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask);
    registry.Register<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    // These write the component's own members, not the process-wide RenderSettings.
    registry.Register<SceneRenderSettings>("SceneRenderSettings")
        .Field("skybox", &SceneRenderSettings::skybox)
        .Field("ambientLight", &SceneRenderSettings::ambientLight)
        .Field("fog", &SceneRenderSettings::fog)
        .Field("fogColor", &SceneRenderSettings::fogColor)
        .Field("fogDensity", &SceneRenderSettings::fogDensity);
}

}  // namespace

// The registry learns of these types only when this runs, so it must come before a scene that uses
// them is read. Renderers go first, so that the base Renderer is already registered when
// ParticleSystem names it.
void RegisterRenderComponents() {
    TypeRegistry& registry = TypeRegistry::Get();
    RegisterRenderers(registry);
    RegisterParticles(registry);
    RegisterViewAndLight(registry);
}

}  // namespace platform
