/*
 * Builds the built-in meshes on the CPU, packs them into one vertex and one index buffer, and
 * draws them by range. The constructor fills ranges_ with the slice of the index buffer for each
 * mesh and detail; Draw looks the slice up and issues an instanced call. Bind has to come before
 * Draw, which binds nothing itself.
 */
#include "platform/render/gl/MeshLibrary.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace platform {

MeshLibrary::MeshLibrary() {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const auto mesh = static_cast<PrimitiveMesh>(kind);
        // Full comes first because the flat meshes copy its range for the other details. RangeOf
        // gives a mesh of value 2 at Coarsest the slot 2 * 3 + 2 = 8.
        for (const MeshDetail detail : {MeshDetail::Full, MeshDetail::Coarse, MeshDetail::Coarsest}) {
            if (detail != MeshDetail::Full && MeshGeometry::HasFlatFaces(mesh)) {
                ranges_[RangeOf(mesh, detail)] = ranges_[RangeOf(mesh, MeshDetail::Full)];  // cut the same
                continue;
            }
            const MeshGeometry geometry = MeshGeometry::Build(mesh, detail);
            const auto base = static_cast<std::uint32_t>(vertices.size());
            // The first index is the count before this mesh's indices are added, so this has to
            // precede the loop below.
            ranges_[RangeOf(mesh, detail)] = {indices.size(), static_cast<int>(geometry.indices.size())};
            vertices.insert(vertices.end(), geometry.vertices.begin(), geometry.vertices.end());
            for (std::uint32_t index : geometry.indices) {
                // Each mesh counts its vertices from 0: behind a box's 24 vertices, index 0
                // becomes 24.
                indices.push_back(base + index);
            }
        }
    }

    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glGenBuffers(1, &index_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so it is left in place until
    // that array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

MeshLibrary::~MeshLibrary() {
    glDeleteBuffers(1, &index_buffer_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

void MeshLibrary::Bind() const {
    glBindVertexArray(vertex_array_);
}

void MeshLibrary::Draw(PrimitiveMesh mesh, MeshDetail detail, int instances) const {
    const Range& range = ranges_[RangeOf(mesh, detail)];
    // GL takes the start as a byte offset: firstIndex 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)),
                            instances);
}

}  // namespace platform
