// The triangles of the built-in meshes, made once on the CPU for the world renderer to upload.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/PrimitiveMesh.h"

namespace platform {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit, pointing out of the surface
};

// How finely the curved kinds (Sphere, Capsule, Cylinder) are cut; the flat ones are the same at every
// detail. Coarse has half of Full's segments around and half its rings (a quarter of a sphere's triangles),
// Coarsest a third of the segments and a quarter of the rings, for objects too small on the screen to show
// the difference.
enum class MeshDetail { Full, Coarse, Coarsest };
constexpr int kMeshDetails = 3;

// Sizes as PrimitiveMesh lists them. Every triangle winds so that cross(b - a, c - a) points along its
// outward normal: seen from the side it faces, in the game's left-handed space, it runs clockwise on the
// screen. Box, Sphere, Capsule and Cylinder are closed; Plane and Quad are one-sided sheets.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    static MeshGeometry Build(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);
    // Boxes, planes and quads: every triangle lies in one face and its corners share that face's normal, and
    // every detail cuts them the same.
    static bool HasFlatFaces(PrimitiveMesh mesh) {
        return mesh == PrimitiveMesh::Box || mesh == PrimitiveMesh::Plane || mesh == PrimitiveMesh::Quad;
    }
};

}  // namespace platform
