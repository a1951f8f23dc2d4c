// Registers the render component types, their scene-file fields and their by-name operations.
#pragma once

namespace platform {

// Camera, MeshRenderer, SkinnedMeshRenderer, ParticleSystem, LineRenderer, Light and SceneRenderSettings,
// with the base Renderer (not made by scene files) whose "enabled" and "materials" fields the renderers
// share. Every type has "enabled", the component's own switch. Enumerations are numbers in declaration order,
// checked against their range; colours are [r, g, b, a]; materials are as MaterialField.h reads them.
// Operations: ParticleSystem "Play", "Stop", "Pause", "Clear" and "Emit" (a whole number).
void RegisterRenderComponents();

}  // namespace platform
