/*
 * Gives each built-in mesh's box as a centre and half sizes, so the 5 of Plane means 10 units
 * across.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cassert>

namespace platform {

Bounds LocalBoundsOf(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Sphere:
            return {Vec3(0.0f), Vec3(0.5f)};
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder:
            return {Vec3(0.0f), Vec3(0.5f, 1.0f, 0.5f)};
        case PrimitiveMesh::Plane:
            return {Vec3(0.0f), Vec3(5.0f, 0.0f, 5.0f)};
        case PrimitiveMesh::Quad:
            return {Vec3(0.0f), Vec3(0.5f, 0.5f, 0.0f)};
    }
    // Reached only by a value that names no enumerator; with asserts off it gets a default Bounds.
    assert(false && "a mesh kind made from a number outside PrimitiveMesh");
    return {};
}

}  // namespace platform
