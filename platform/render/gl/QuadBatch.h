// Collects the UI's coloured triangles, plain or textured, and draws them in as few calls as their textures
// and blending allow.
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
// of texture or of blending, or an explicit Flush (before a change of scissor), draws what is pending first.
//
// Plain colours are drawn without reading a texture, and a plain colour of alpha 1 without blending, which
// gives the same pixels: software drivers shade such pixels several times faster.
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

    // Starts a pass over a screen of `screen` pixels.
    void Begin(Vec2 screen);
    // The triangles added from now on show the texture's texels times their colour, blended over what is
    // drawn, or with `replaces` written over it whatever their alpha says.
    void SetTexture(const PictureTexture& texture, bool replaces = false);
    // The triangles added from now on show their colour alone.
    void SetPlainColour();
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // An axis-aligned rectangle `min`..`max` showing the texture from `uvMin` at its top-left corner to
    // `uvMax` at its bottom-right one.
    void AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color);
    // Draws what is pending.
    void Flush();
    // The draw calls since Begin.
    int DrawCount() const { return draw_count_; }

private:
    // What one draw call shares: the texture (0 for plain colours) and whether it blends.
    struct Run {
        unsigned texture = 0;
        bool blended = true;
        bool operator==(const Run&) const = default;
    };

    std::unique_ptr<GlProgram> textured_;
    std::unique_ptr<GlProgram> plain_;
    unsigned vertex_array_ = 0;
    unsigned vertex_buffer_ = 0;
    Run chosen_;       // what SetTexture or SetPlainColour asked for; plain colours blend unless opaque
    Run pending_run_;  // what the pending triangles share
    std::vector<Vertex> pending_;
    int draw_count_ = 0;
};

}  // namespace platform
