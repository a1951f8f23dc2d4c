// Collects the UI's textured, coloured triangles and draws them in as few calls as the textures allow.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class GlProgram;
class PictureTexture;

// Needs a current GL context for its whole life. Positions are screen pixels (origin bottom-left), texture
// coordinates have v = 0 at a picture's top row, and colours are premultiplied by their alpha; the output is
// blended as premultiplied alpha over the framebuffer. Triangles draw in the order they were added: a change
// of texture, or an explicit Flush (before a change of scissor), draws what is pending first.
class QuadBatch {
public:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec4 color;
    };

    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a pass over a screen of `screen` pixels: binds the program and sets premultiplied blending.
    void Begin(Vec2 screen);
    void SetTexture(const PictureTexture& texture);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // An axis-aligned rectangle `min`..`max` showing the texture from `uvMin` at its top-left corner to
    // `uvMax` at its bottom-right one.
    void AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color);
    // Draws what is pending.
    void Flush();

private:
    std::unique_ptr<GlProgram> program_;
    unsigned vertex_array_ = 0;
    unsigned vertex_buffer_ = 0;
    unsigned texture_ = 0;  // the GL name of the texture the pending triangles use
    std::vector<Vertex> pending_;
};

}  // namespace platform
