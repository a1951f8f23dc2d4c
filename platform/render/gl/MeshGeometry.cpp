#include "platform/render/gl/MeshGeometry.h"

#include <cmath>

namespace platform {
namespace {

constexpr float kRadius = 0.5f;

// Segments around the y axis, a multiple of 4 so that the widest points lie on x and z; rings pole to pole on
// a sphere, even so that the equator is a ring.
struct Cuts {
    std::uint32_t segments;
    int rings;
};

Cuts CutsOf(MeshDetail detail) {
    switch (detail) {
        case MeshDetail::Coarse:
            return {12, 8};
        case MeshDetail::Coarsest:
            return {8, 4};
        case MeshDetail::Full:
            break;
    }
    return {24, 16};
}

class Builder {
public:
    Builder(MeshGeometry& geometry, MeshDetail detail) : geometry_(geometry), cuts_(CutsOf(detail)) {}

    std::uint32_t Vertex(const Vec3& position, const Vec3& normal) {
        geometry_.vertices.push_back({position, glm::normalize(normal)});
        return static_cast<std::uint32_t>(geometry_.vertices.size() - 1);
    }

    // Winds the triangle to follow its vertices' normals, so that every shape can list its corners in any
    // order; a triangle without area (at a pole) is left out.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const std::vector<MeshVertex>& v = geometry_.vertices;
        const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::length(face) < 1e-7f) {
            return;
        }
        const Vec3 normals = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, normals) < 0.0f) {
            std::swap(b, c);
        }
        geometry_.indices.insert(geometry_.indices.end(), {a, b, c});
    }

    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat rectangle centred at `center`, spanning ±u and ±v, facing `normal`.
    void Face(const Vec3& center, const Vec3& u, const Vec3& v, const Vec3& normal) {
        const std::uint32_t a = Vertex(center - u - v, normal);
        const std::uint32_t b = Vertex(center + u - v, normal);
        const std::uint32_t c = Vertex(center + u + v, normal);
        const std::uint32_t d = Vertex(center - u + v, normal);
        Quad(a, b, c, d);
    }

    // Joins ring `first` (segments + 1 vertices, the seam repeated) to the ring after it.
    void Band(std::uint32_t first) {
        const std::uint32_t next = first + cuts_.segments + 1;
        for (std::uint32_t s = 0; s < cuts_.segments; ++s) {
            Quad(first + s, first + s + 1, next + s + 1, next + s);
        }
    }

    // A ring of segments + 1 vertices at height `y` and radius `radius`, each normal tilted by `normalY`.
    std::uint32_t Ring(float y, float radius, float normalY, float normalRadius) {
        const std::uint32_t first = static_cast<std::uint32_t>(geometry_.vertices.size());
        for (std::uint32_t s = 0; s <= cuts_.segments; ++s) {
            const float angle = 2.0f * math::kPi * static_cast<float>(s % cuts_.segments) /
                                static_cast<float>(cuts_.segments);
            const Vec3 around(std::sin(angle), 0.0f, std::cos(angle));
            Vertex(around * radius + Vec3(0.0f, y, 0.0f), around * normalRadius + Vec3(0.0f, normalY, 0.0f));
        }
        return first;
    }

    // A hemisphere-capped body: the lower half of a sphere lifted by -offset, the upper by +offset, the gap
    // between them a straight wall (none for offset 0: a sphere).
    void RoundBody(float offset) {
        std::uint32_t previous = 0;
        for (int half = 0; half < 2; ++half) {
            const float sign = half == 0 ? -1.0f : 1.0f;
            const int halfRings = cuts_.rings / 2;
            for (int r = 0; r <= halfRings; ++r) {
                // From the pole to the equator below, from the equator to the pole above.
                const int step = half == 0 ? halfRings - r : r;
                const float latitude =
                    math::kPi * 0.5f * static_cast<float>(step) / static_cast<float>(halfRings) * sign;
                const std::uint32_t ring =
                    Ring(sign * offset + std::sin(latitude) * kRadius, std::cos(latitude) * kRadius,
                         std::sin(latitude), std::cos(latitude));
                if (half != 0 || r != 0) {
                    Band(previous);
                }
                previous = ring;
            }
        }
    }

    // The flat end of a cylinder at height y, facing up (sign 1) or down (sign -1).
    void Cap(float y, float sign) {
        const std::uint32_t center = Vertex(Vec3(0.0f, y, 0.0f), Vec3(0.0f, sign, 0.0f));
        const std::uint32_t rim = Ring(y, kRadius, sign, 0.0f);
        for (std::uint32_t s = 0; s < cuts_.segments; ++s) {
            Triangle(center, rim + s, rim + s + 1);
        }
    }

private:
    MeshGeometry& geometry_;
    Cuts cuts_;
};

}  // namespace

MeshGeometry MeshGeometry::Build(PrimitiveMesh mesh, MeshDetail detail) {
    MeshGeometry geometry;
    Builder builder(geometry, detail);
    switch (mesh) {
        case PrimitiveMesh::Box:
            for (int axis = 0; axis < 3; ++axis) {
                for (float sign : {-1.0f, 1.0f}) {
                    Vec3 normal(0.0f);
                    normal[axis] = sign;
                    Vec3 u(0.0f);
                    u[(axis + 1) % 3] = 0.5f;
                    Vec3 v(0.0f);
                    v[(axis + 2) % 3] = 0.5f;
                    builder.Face(normal * 0.5f, u, v, normal);
                }
            }
            break;
        case PrimitiveMesh::Sphere:
            builder.RoundBody(0.0f);
            break;
        case PrimitiveMesh::Capsule:
            builder.RoundBody(0.5f);
            break;
        case PrimitiveMesh::Cylinder: {
            const std::uint32_t bottom = builder.Ring(-1.0f, kRadius, 0.0f, 1.0f);
            builder.Ring(1.0f, kRadius, 0.0f, 1.0f);
            builder.Band(bottom);
            builder.Cap(-1.0f, -1.0f);
            builder.Cap(1.0f, 1.0f);
            break;
        }
        case PrimitiveMesh::Plane:
            builder.Face(Vec3(0.0f), Vec3(5.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 5.0f), math::kUp);
            break;
        case PrimitiveMesh::Quad:
            builder.Face(Vec3(0.0f), Vec3(0.5f, 0.0f, 0.0f), Vec3(0.0f, 0.5f, 0.0f), -math::kForward);
            break;
    }
    return geometry;
}

}  // namespace platform
