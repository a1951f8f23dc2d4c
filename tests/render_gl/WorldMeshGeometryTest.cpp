// The built-in meshes' triangles at either detail: the size each one promises, faces that wind the way the
// renderer culls, and closed shapes without holes.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "platform/render/gl/MeshGeometry.h"
#include "tests/support/CaseName.h"

namespace platform {
namespace {

// Builds each built-in mesh at each listed detail and checks its geometry on the CPU, with no
// drawing. The parameterised suite takes one case at a time: it compares the vertex extent with
// the mesh's local bounds, then walks the triangles once to check winding and sum the enclosed
// volume. Sheets carry no volume and skip that last comparison. Two plain tests follow: one
// compares index counts between details, the other pins the directions the two sheets face.
struct MeshCase {
    std::string name;
    PrimitiveMesh mesh;
    std::optional<float> volume;  // closed shapes: the volume they enclose; sheets: none
    MeshDetail detail = MeshDetail::Full;
};

class WorldMeshGeometryTest : public testing::TestWithParam<MeshCase> {};

TEST_P(WorldMeshGeometryTest, FillsItsPromisedBoxAndWindsEveryTriangleAlongItsNormals) {
    const MeshCase& param = GetParam();
    const MeshGeometry geometry = MeshGeometry::Build(param.mesh, param.detail);
    ASSERT_FALSE(geometry.indices.empty());
    // The triangle loop below reads i + 1 and i + 2 unchecked, so a leftover index would run past
    // the end of the list.
    ASSERT_EQ(geometry.indices.size() % 3, 0u);

    // The box starts inside out, so the first vertex replaces both corners.
    Vec3 min(math::kInfinity);
    Vec3 max(-math::kInfinity);
    for (const MeshVertex& vertex : geometry.vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
        ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
    const Bounds promised = LocalBoundsOf(param.mesh);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(min[axis], promised.Min()[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(max[axis], promised.Max()[axis], 1e-4f) << "axis " << axis;
    }

    // The signed volume comes out positive only when every face winds outward, and whole only without holes.
    float volume = 0.0f;
    for (std::size_t i = 0; i < geometry.indices.size(); i += 3) {
        const MeshVertex& a = geometry.vertices[geometry.indices[i]];
        const MeshVertex& b = geometry.vertices[geometry.indices[i + 1]];
        const MeshVertex& c = geometry.vertices[geometry.indices[i + 2]];
        // By the right-hand rule this points to the side from which a, b, c run counter-clockwise.
        // Corner normals on a curved mesh differ from the flat face's, so their sum stands for the
        // triangle's outward side. The strict comparison also rejects a triangle with no area.
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
        // Signed volume of the tetrahedron from the origin to this triangle. In a centred unit box
        // each of the 12 triangles adds 0.5 * 0.5 / 3 = 1/12, which totals 1.
        volume += glm::dot(a.position, glm::cross(b.position, c.position)) / 6.0f;
    }
    if (param.volume) {
        // A coarser cut's flat faces fall further inside the curve.
        constexpr std::array<float, kMeshDetails> kShares{0.03f, 0.1f, 0.3f};
        // The detail's numeric value picks the share, so the array must keep the enum's order. A
        // full sphere of volume 0.524 may be off by about 0.016, the coarsest by about 0.157.
        const float share = kShares[static_cast<std::size_t>(param.detail)];
        EXPECT_NEAR(volume, *param.volume, *param.volume * share);
    }
}

// The curved volumes assume a radius of 0.5: the sphere is pi / 6, the capsule adds a middle
// section of height 1 to that, and the cylinder is 2 high.
INSTANTIATE_TEST_SUITE_P(
    Meshes, WorldMeshGeometryTest,
    testing::Values(MeshCase{"Box", PrimitiveMesh::Box, 1.0f},
                    MeshCase{"Sphere", PrimitiveMesh::Sphere, math::kPi / 6.0f},
                    MeshCase{"Capsule", PrimitiveMesh::Capsule, math::kPi * 0.25f + math::kPi / 6.0f},
                    MeshCase{"Cylinder", PrimitiveMesh::Cylinder, math::kPi * 0.25f * 2.0f},
                    MeshCase{"Plane", PrimitiveMesh::Plane, std::nullopt},
                    MeshCase{"Quad", PrimitiveMesh::Quad, std::nullopt},
                    MeshCase{"CoarseSphere", PrimitiveMesh::Sphere, math::kPi / 6.0f, MeshDetail::Coarse},
                    MeshCase{"CoarseCapsule", PrimitiveMesh::Capsule, math::kPi * 0.25f + math::kPi / 6.0f,
                             MeshDetail::Coarse},
                    MeshCase{"CoarseCylinder", PrimitiveMesh::Cylinder, math::kPi * 0.25f * 2.0f,
                             MeshDetail::Coarse},
                    MeshCase{"CoarsestSphere", PrimitiveMesh::Sphere, math::kPi / 6.0f, MeshDetail::Coarsest},
                    MeshCase{"CoarsestCapsule", PrimitiveMesh::Capsule, math::kPi * 0.25f + math::kPi / 6.0f,
                             MeshDetail::Coarsest},
                    MeshCase{"CoarsestCylinder", PrimitiveMesh::Cylinder, math::kPi * 0.25f * 2.0f,
                             MeshDetail::Coarsest}),
    CaseName());

// Distant figures are what the coarser cuts are for: the driver keeps every triangle of a frame at once.
TEST(WorldMeshDetailTest, CoarserCutsHaveFewerOfTheCurvedKindsTrianglesAndTheFlatKindsAlike) {
    for (const PrimitiveMesh mesh :
         {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
        const std::size_t full = MeshGeometry::Build(mesh).indices.size();
        const std::size_t coarse = MeshGeometry::Build(mesh, MeshDetail::Coarse).indices.size();
        // Indices come three to a triangle, so their ratio is the triangles' ratio: Coarse may
        // keep at most half of the full count, while Coarsest need only be smaller than Coarse.
        EXPECT_LE(coarse * 2, full) << static_cast<int>(mesh);
        EXPECT_LT(MeshGeometry::Build(mesh, MeshDetail::Coarsest).indices.size(), coarse)
            << static_cast<int>(mesh);
    }
    for (const PrimitiveMesh mesh : {PrimitiveMesh::Box, PrimitiveMesh::Plane, PrimitiveMesh::Quad}) {
        for (const MeshDetail detail : {MeshDetail::Coarse, MeshDetail::Coarsest}) {
            // Compares the whole index lists, not just their lengths; vertices are not compared.
            EXPECT_EQ(MeshGeometry::Build(mesh, detail).indices, MeshGeometry::Build(mesh).indices)
                << static_cast<int>(mesh);
        }
    }
}

TEST(WorldMeshGeometrySheetTest, ThePlaneFacesUpAndTheQuadFacesACameraLookingAlongZ) {
    for (const MeshVertex& vertex : MeshGeometry::Build(PrimitiveMesh::Plane).vertices) {
        EXPECT_EQ(vertex.normal, math::kUp);
    }
    for (const MeshVertex& vertex : MeshGeometry::Build(PrimitiveMesh::Quad).vertices) {
        // The quad's normal points against the view direction, back toward the camera.
        EXPECT_EQ(vertex.normal, -math::kForward);
    }
}

}  // namespace
}  // namespace platform
