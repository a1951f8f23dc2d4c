/*
 * Streams CPU-built triangles to the GPU and draws them in ranges with one unlit, fogged shader.
 * The vertices go through Upload into a single vertex buffer, Begin sets what all ranges of a
 * camera share, and each Draw changes only the additive flag. Upload has to follow the last change
 * to the vertices, and Begin has to precede the draws.
 */
#include "platform/render/gl/WorldBatch.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/StreamBuffer.h"
#include "platform/render/gl/WorldShaders.h"

namespace platform {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vWorldPosition = aPosition;
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha fades between 0.6 and 1 from the quad's centre, so its corners, at about 1.41, vanish,
// while a line's zero corner keeps full alpha. For fog of density 0.1 at distance 10, `keep` is
// about 0.37; additive colour is only scaled by it, as mixing in the fog colour would add light.
constexpr const char* kFragment = R"(#version 330 core
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform int uAdditive;
in vec3 vWorldPosition;
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    vec4 colour = vColor;
    colour.a *= 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    if (uFog.a > 0.0) {
        float keep = exp(-uFog.a * distance(uCameraPosition, vWorldPosition));
        colour.rgb = uAdditive != 0 ? colour.rgb * keep : mix(uFog.rgb, colour.rgb, keep);
    }
    fragColor = colour;
}
)";

}  // namespace

WorldBatch::WorldBatch() : program_(BuildWorldProgram("particle and line", kVertex, kFragment)) {
    // Looked up once, because Draw sets it for every range.
    additive_location_ = glGetUniformLocation(program_->Id(), "uAdditive");
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this call. Upload replaces the store under
    // the same buffer name, so these pointers stay valid.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, corner)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

WorldBatch::~WorldBatch() {
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

void WorldBatch::Upload() {
    if (vertices_.empty()) {
        return;
    }
    // Reserving the vector's capacity makes the GPU store grow in the vector's steps rather than
    // with each few added vertices.
    StreamBuffer(GL_ARRAY_BUFFER, vertex_buffer_, vertices_.data(), vertices_.size() * sizeof(BatchVertex),
                 vertices_.capacity() * sizeof(BatchVertex), buffer_bytes_);
}

void WorldBatch::Begin(const Mat4& viewProjection, const Vec3& cameraPosition, const Vec4& fog) {
    program_->Use();
    program_->Set("uViewProjection", viewProjection);
    program_->Set("uCameraPosition", cameraPosition);
    program_->Set("uFog", fog);
    glBindVertexArray(vertex_array_);
}

void WorldBatch::Draw(int first, int count, bool additive) {
    // glUniform1i acts on the program in use, so no other program may be made current between
    // Begin and this call.
    glUniform1i(additive_location_, additive ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, first, count);
}

}  // namespace platform
