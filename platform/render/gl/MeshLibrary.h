// The built-in meshes on the GPU: all six at each detail in one vertex array, made once.
#pragma once

#include <array>
#include <cstddef>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/gl/MeshGeometry.h"

namespace platform {

// Needs a current GL context for its whole life. Attribute 0 is the position, 1 the normal (MeshVertex).
class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Binds the vertex array that every mesh draws from.
    void Bind() const;
    // Draws `instances` copies of `mesh` cut at `detail` as triangles; the vertex array must be bound.
    void Draw(PrimitiveMesh mesh, MeshDetail detail, int instances) const;
    // Plane and Quad are sheets: they are drawn from both sides.
    static bool IsClosed(PrimitiveMesh mesh) {
        return mesh != PrimitiveMesh::Plane && mesh != PrimitiveMesh::Quad;
    }

private:
    struct Range {
        std::size_t firstIndex = 0;
        int indexCount = 0;
    };

    unsigned vertex_array_ = 0;
    unsigned vertex_buffer_ = 0;
    unsigned index_buffer_ = 0;
    static constexpr std::size_t kKinds = static_cast<std::size_t>(PrimitiveMesh::Quad) + 1;
    static constexpr auto kDetails = static_cast<std::size_t>(kMeshDetails);
    static std::size_t RangeOf(PrimitiveMesh mesh, MeshDetail detail) {
        return static_cast<std::size_t>(mesh) * kDetails + static_cast<std::size_t>(detail);
    }

    std::array<Range, kKinds * kDetails> ranges_{};
};

}  // namespace platform
