#include "platform/render/gl/QuadBatch.h"

#include <epoxy/gl.h>

#include <cassert>
#include <cstddef>
#include <string>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/PictureTexture.h"

namespace platform {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = uv;
    v_color = color;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    fragment = texture(picture, v_uv) * v_color;
}
)";

}  // namespace

QuadBatch::QuadBatch() {
    std::string error;
    program_ = GlProgram::Build(kVertexShader, kFragmentShader, error);
    assert(program_ != nullptr && "the UI shaders must build");
    program_->Set("picture", 0);
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

void QuadBatch::Begin(Vec2 screen) {
    pending_.clear();
    texture_ = 0;
    program_->Set("screen", screen);
    program_->Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void QuadBatch::SetTexture(const PictureTexture& texture) {
    if (texture.Id() != texture_) {
        Flush();
        texture_ = texture.Id();
    }
}

void QuadBatch::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    pending_.push_back(a);
    pending_.push_back(b);
    pending_.push_back(c);
}

void QuadBatch::AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color) {
    const Vertex bottomLeft{min, {uvMin.x, uvMax.y}, color};
    const Vertex bottomRight{{max.x, min.y}, uvMax, color};
    const Vertex topRight{max, {uvMax.x, uvMin.y}, color};
    const Vertex topLeft{{min.x, max.y}, uvMin, color};
    AddTriangle(bottomLeft, bottomRight, topRight);
    AddTriangle(bottomLeft, topRight, topLeft);
}

void QuadBatch::Flush() {
    if (pending_.empty()) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    // A fresh store each time, so the driver need not wait for the previous draw to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending_.size() * sizeof(Vertex)), pending_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pending_.size()));
    glBindVertexArray(0);
    pending_.clear();
}

}  // namespace platform
