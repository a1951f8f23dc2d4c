// How a material reads to the world renderer: one colour, a blend mode and whether lights shade it.
#pragma once

#include "platform/math/Math.h"

namespace platform {

class Material;

enum class SurfaceBlend {
    Opaque,    // writes depth, drawn before everything blended
    Alpha,     // colour alpha < 1: mixed with what is behind, sorted back to front, no depth write
    Additive,  // "...Additive" shaders: adds its colour × alpha to what is behind (flashes, sparks, beams)
};

// The shader name decides: "Unlit...", "Particles..." and "Skybox" ignore the lights, the rest (Standard,
// Glass, ...) are lit. Particle-like shaders ("Particles..." or "...Additive") read "_TintColor" before
// "_Color", the others the other way round; a material with neither is white. Pictures are not drawn.
struct WorldSurface {
    Vec4 color{1.0f};
    SurfaceBlend blend = SurfaceBlend::Opaque;
    bool lit = true;

    // A renderer without a material (null) draws white, lit and opaque.
    static WorldSurface Of(const Material* material);
};

}  // namespace platform
