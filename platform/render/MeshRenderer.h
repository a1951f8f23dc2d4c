// A renderer of one of the built-in meshes (box, sphere, capsule, cylinder, plane, quad).
#pragma once

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Renderer.h"

namespace platform {

// Holds the mesh kind itself: the game draws no authored meshes, so a separate mesh component would only be
// one more thing to keep in step.
class MeshRenderer : public Renderer {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;

    Bounds GetBounds() const override { return WorldBoundsOf(LocalBoundsOf(mesh)); }
};

}  // namespace platform
