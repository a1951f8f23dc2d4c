/*
 * Gathers triangles on the CPU and issues one draw call for each run that shares a texture and a
 * blending state. SetTexture and SetPlainColour only record a choice; AddTriangle compares it with
 * the pending run and calls Flush when they differ. Begin must come before the first triangle, as
 * it sets the screen size and the blend function, and a final Flush must end the pass, because
 * Begin discards what is still pending.
 */
#include "platform/render/gl/QuadBatch.h"

#include <epoxy/gl.h>

#include <cassert>
#include <cstddef>
#include <string>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/PictureTexture.h"

namespace platform {
namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 0, 400 and 800 become -1, 0 and 1.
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

constexpr const char* kTexturedFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    fragment = texture(picture, v_uv) * v_color;
}
)";

constexpr const char* kPlainFragment = R"(#version 330 core
in vec4 v_color;
out vec4 fragment;
void main() {
    fragment = v_color;
}
)";

std::unique_ptr<GlProgram> BuildProgram(const char* fragmentShader) {
    std::string error;
    std::unique_ptr<GlProgram> program = GlProgram::Build(kVertexShader, fragmentShader, error);
    assert(program != nullptr && "the UI shaders must build");
    return program;
}

bool IsOpaque(const QuadBatch::Vertex& vertex) {
    return vertex.color.w >= 1.0f;
}

}  // namespace

QuadBatch::QuadBatch() : textured_(BuildProgram(kTexturedFragment)), plain_(BuildProgram(kPlainFragment)) {
    GlProgram::ReleaseCompiler();
    // Matches the GL_TEXTURE0 unit that Flush binds to.
    textured_->Set("picture", 0);
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    // The vertex array records the layout together with the buffer bound now, so Flush can refill
    // that buffer without describing the attributes again.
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
    chosen_ = Run{};
    draw_count_ = 0;
    textured_->Set("screen", screen);
    plain_->Set("screen", screen);
    // The source factor is one because colours are already multiplied by alpha: half-transparent
    // red (0.5, 0, 0, 0.5) over white gives (1, 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void QuadBatch::SetTexture(const PictureTexture& texture, bool replaces) {
    // Only the id is kept, so the texture must outlive the Flush that draws its triangles.
    chosen_ = {texture.Id(), !replaces};
}

void QuadBatch::SetPlainColour() {
    chosen_ = {0, true};
}

void QuadBatch::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    // Worked on as a copy, so one opaque triangle doesn't change the choice for the next. Plain
    // triangles that are opaque, translucent, then opaque take three draws.
    Run run = chosen_;
    if (run.texture == 0) {
        // Premultiplied, an alpha of 1 writes the colour itself whatever is under it.
        run.blended = !(IsOpaque(a) && IsOpaque(b) && IsOpaque(c));
    }
    if (run != pending_run_) {
        // Flush draws with `pending_run_`, so it must run before that is replaced.
        Flush();
        pending_run_ = run;
    }
    pending_.push_back(a);
    pending_.push_back(b);
    pending_.push_back(c);
}

void QuadBatch::AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color) {
    // Screen y grows upwards but v grows downwards, so the bottom corners take uvMax.y. With uv
    // (0,0) to (1,1), the bottom-left corner reads (0,1).
    const Vertex bottomLeft{min, {uvMin.x, uvMax.y}, color};
    const Vertex bottomRight{{max.x, min.y}, uvMax, color};
    const Vertex topRight{max, {uvMax.x, uvMin.y}, color};
    const Vertex topLeft{{min.x, max.y}, uvMin, color};
    AddTriangle(bottomLeft, bottomRight, topRight);
    AddTriangle(bottomLeft, topRight, topLeft);
}

void QuadBatch::Flush() {
    // An empty flush issues no draw and isn't counted.
    if (pending_.empty()) {
        return;
    }
    if (pending_run_.texture != 0) {
        textured_->Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, pending_run_.texture);
    } else {
        plain_->Use();
    }
    if (pending_run_.blended) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    // A fresh store each time, so the driver need not wait for the previous draw to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending_.size() * sizeof(Vertex)), pending_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pending_.size()));
    glBindVertexArray(0);
    pending_.clear();
    ++draw_count_;
}

}  // namespace platform
