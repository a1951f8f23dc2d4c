// The built-in meshes a MeshRenderer draws, and the space each one fills.
#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/EnumField.h"

namespace platform {

// Stored in scene files as the number of its place here (Box 0 ... Quad 5). Sizes are those of a unit object:
// Box a 1-unit cube; Sphere 1 across; Capsule and Cylinder 1 across and 2 tall along y; Plane 10 by 10 on
// x and z facing up; Quad 1 by 1 on x and y facing -z (toward a camera looking along +z). All are centred.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct FieldTraits<PrimitiveMesh> : BoundedEnumField<PrimitiveMesh, PrimitiveMesh::Quad> {};

// The mesh's box in its object's own space.
Bounds LocalBoundsOf(PrimitiveMesh mesh);

}  // namespace platform
