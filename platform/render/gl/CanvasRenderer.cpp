/*
 * Walks the root canvases from parent to child and turns images and texts into triangles that one
 * QuadBatch collects. Draw sets the GL state and the values its helpers read: the framebuffer
 * size, its ratio to the UI's screen and the canvas scale. DrawObject hands clip and tint down the
 * tree, while DrawImage and DrawText add vertices with premultiplied colours. Pending triangles
 * must be flushed before the scissor rectangle or the content of their atlas changes. Overlay text
 * and full-screen pictures skip the tree and work directly in framebuffer pixels.
 */
#include "platform/render/gl/CanvasRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/gl/CanvasFill.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// A control the player cannot use now is drawn greyed and see-through, its label with it, so that it does not
// look live.
constexpr Vec4 kDisabledTint{0.6f, 0.6f, 0.6f, 0.5f};

Vec4 Premultiplied(const Vec4& color, float alpha) {
    return {Vec3(color) * alpha, alpha};
}

// A Selectable that is itself switched off does not count, so its object keeps its normal colours.
bool IsDisabledControl(const SceneObject& object) {
    const Selectable* control = object.GetComponent<Selectable>();
    return control != nullptr && control->IsActiveAndEnabled() && !control->interactable;
}

// The largest rectangle of the picture's shape that fits in `area`, centred.
Rect Fitted(const Rect& area, glm::ivec2 picture) {
    if (picture.x <= 0 || picture.y <= 0) {
        return area;
    }
    // The smaller ratio wins, so neither side overflows. A 50 x 50 picture in a 200 x 100 area
    // gets min(4, 2) = 2, is drawn at 100 x 100 and starts 50 in from the left.
    const float scale =
        std::min(area.size.x / static_cast<float>(picture.x), area.size.y / static_cast<float>(picture.y));
    const Vec2 size = Vec2(picture) * scale;
    return {area.Center() - size * 0.5f, size};
}

// Exact comparison is enough here: a tiny difference only costs one more flush.
bool SameRect(const Rect& a, const Rect& b) {
    return a.min == b.min && a.size == b.size;
}

}  // namespace

CanvasRenderer::CanvasRenderer(std::filesystem::path contentRoot)
    : pictures_(contentRoot / "pictures"), fonts_(contentRoot / "fonts") {}

CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::Draw(const Scene& scene, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const Vec2 screen = Screen::Size();
    framebuffer_ = size;
    // A 1920 x 1080 screen on a 960 x 540 framebuffer gives 0.5 on both axes.
    to_framebuffer_ = Vec2(size) / screen;
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    // A new scene keeps only the pictures its first frame draws; the others load again when shown.
    const bool newScene = &scene != swept_scene_;
    if (newScene) {
        pictures_.BeginSweep();
    }
    if (screen != fonts_screen_) {
        fonts_.ForgetAtlases();  // a scaled UI's texts take other sizes now
        fonts_screen_ = screen;
    }
    batch_.Begin(screen);
    const Rect everywhere{Vec2(0.0f), screen};
    // A clip kept from the last call could equal the first one now and skip glScissor, although
    // the framebuffer size may have changed.
    clip_ = Rect{Vec2(-1.0f), Vec2(-1.0f)};  // differs from any real clip, so the first one is set
    for (const Canvas* canvas : Raycaster::RootCanvases(scene)) {
        canvas_scale_ = canvas->ScaleOnScreen();
        DrawObject(canvas->GetSceneObject(), everywhere, Vec4(1.0f));
    }
    // The last triangles are still pending and need the scissor test that is switched off below.
    batch_.Flush();
    if (newScene) {
        pictures_.EndSweep();
        swept_scene_ = &scene;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void CanvasRenderer::DrawObject(const SceneObject& object, const Rect& clip, Vec4 tint) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (IsDisabledControl(object)) {
        // Tints multiply down the tree: a disabled control inside another disabled one ends at
        // alpha 0.5 * 0.5 = 0.25.
        tint *= kDisabledTint;
    }
    Rect childClip = clip;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        const Rect area = rect->GetScreenRect();
        for (const auto& component : object.GetAllComponents()) {
            if (!component->IsActiveAndEnabled()) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                SetClip(clip);
                DrawImage(*image, area, tint);
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                SetClip(clip);
                DrawText(*text, area, tint);
            }
        }
        const ScrollStrip* strip = object.GetComponent<ScrollStrip>();
        // Only the children get the narrower clip; the strip's own image and text were drawn with
        // the clip it inherited. Nested strips intersect, so an inner one cannot show anything
        // outside the outer one.
        if (strip != nullptr && strip->IsActiveAndEnabled()) {
            childClip = clip.Intersect(area);
        }
    }
    // Children are visited even when this object has no RectTransform; clip and tint then pass
    // through it.
    for (const Transform* child : object.GetTransform().GetChildren()) {
        DrawObject(child->GetSceneObject(), childClip, tint);
    }
}

void CanvasRenderer::SetClip(const Rect& clip) {
    if (SameRect(clip, clip_)) {
        return;
    }
    batch_.Flush();
    clip_ = clip;
    // Both edges are rounded, not the size, so that two clips sharing an edge on screen share it
    // in pixels too.
    const auto low = glm::ivec2(glm::round(clip.min * to_framebuffer_));
    const auto high = glm::ivec2(glm::round(clip.Max() * to_framebuffer_));
    const glm::ivec2 from = glm::clamp(low, glm::ivec2(0), framebuffer_);
    // The lower bound is `from`, which keeps width and height from going negative, an error for
    // glScissor. A clip from x = -50 to -10 becomes 0 to 0, and nothing is drawn.
    const glm::ivec2 to = glm::clamp(high, from, framebuffer_);
    glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
}

void CanvasRenderer::DrawImage(const Image& image, const Rect& area, const Vec4& tint) {
    const float alpha = image.GetDrawnAlpha() * tint.w;
    if (alpha <= 0.0f || area.size.x <= 0.0f || area.size.y <= 0.0f) {
        return;
    }
    PictureTexture* picture = image.sprite.empty() ? nullptr : pictures_.Find(image.sprite);
    const Rect drawn = picture != nullptr && image.preserveAspect ? Fitted(area, picture->Size()) : area;
    std::vector<Vec2> fan;
    if (image.type == Image::Type::Filled) {
        fan = CanvasFill::Fan(image.fillMethod, image.fillOrigin, image.fillClockwise, image.GetFillAmount());
    } else {
        // A whole image is a fan of four corners, giving the triangles 0-1-2 and 0-2-3.
        fan = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    if (fan.size() < 3) {
        return;
    }
    if (picture != nullptr) {
        picture->PrepareToDraw(drawn.size * to_framebuffer_);
        batch_.SetTexture(*picture);
    } else {
        batch_.SetPlainColour();
    }
    // The product's w goes unused; `alpha` already carries the image's drawn alpha and the tint's.
    const Vec4 color = Premultiplied(image.color * tint, alpha);
    const auto vertex = [&](Vec2 unit) {
        // The unit square has y up but picture rows run from the top, so v is flipped: the
        // bottom-left corner (0, 0) samples (0, 1).
        return QuadBatch::Vertex{drawn.min + unit * drawn.size, {unit.x, 1.0f - unit.y}, color};
    };
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        batch_.AddTriangle(vertex(fan[0]), vertex(fan[i]), vertex(fan[i + 1]));
    }
}

void CanvasRenderer::DrawText(const Text& text, const Rect& area, const Vec4& tint) {
    const float alpha = text.GetDrawnAlpha() * tint.w;
    if (alpha <= 0.0f || text.text.empty() || area.size.x <= 0.0f) {
        return;
    }
    // A font size of 14 on a canvas scaled by 1.5 gives 21 pixels. The minimum of 1 keeps a
    // strongly shrunk canvas from asking for size 0.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * canvas_scale_)));
    FontAtlas* font = fonts_.Atlas(text.font, pixelSize);
    if (font == nullptr) {
        return;
    }
    // Layout has to come before the texture check and the atlas size below, because glyphs
    // rasterised on the way can change both.
    const std::vector<TextLayout::Placed> glyphs = TextLayout::Lay(*font, text.text, area, text.alignment);
    if (!font->IsTextureCurrent()) {
        batch_.Flush();  // pending glyphs of this atlas were placed for its previous size and content
    }
    batch_.SetTexture(font->Texture());
    // Cells are in texels, so the divisor must be the current height: row 64 is v = 0.5 in an
    // atlas 128 high, but 0.25 once it has grown to 256.
    const Vec2 atlas = Vec2(font->AtlasSize());
    const Vec4 color = Premultiplied(text.color * tint, alpha);
    for (const TextLayout::Placed& glyph : glyphs) {
        batch_.AddRect(glyph.min, glyph.max, Vec2(glyph.cell) / atlas, Vec2(glyph.cell + glyph.size) / atlas,
                       color);
    }
}

void CanvasRenderer::DrawOverlayText(std::string_view text, glm::ivec2 size) {
    constexpr int kFontSize = 16;
    constexpr float kMargin = 6.0f;
    constexpr Vec4 kPanel{0.0f, 0.0f, 0.0f, 0.6f};  // premultiplied
    FontAtlas* font = fonts_.Atlas("", kFontSize);
    if (font == nullptr || text.empty() || size.x <= 0 || size.y <= 0) {
        return;
    }
    const Vec2 screen(size);
    const Rect area{Vec2(kMargin), screen - 2.0f * kMargin};
    // The glyphs first, so that the panel under them can be sized to them.
    const std::vector<TextLayout::Placed> glyphs =
        TextLayout::Lay(*font, text, area, Text::Alignment::UpperLeft);
    // The bounds start inside out, so the first glyph sets both. If nothing is placed, the panel
    // shrinks to a square of kMargin in the corner.
    Vec2 low = screen;
    Vec2 high(0.0f);
    for (const TextLayout::Placed& glyph : glyphs) {
        low = glm::min(low, glyph.min);
        high = glm::max(high, glyph.max);
    }
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    batch_.Begin(screen);
    batch_.SetPlainColour();
    // The panel is added before the glyphs so that they blend over it. It reaches the left and top
    // edges of the framebuffer and goes kMargin beyond the text on the other two sides.
    batch_.AddRect(Vec2(0.0f, low.y - kMargin), Vec2(high.x + kMargin, screen.y), Vec2(0.0f), Vec2(1.0f),
                   kPanel);
    batch_.SetTexture(font->Texture());
    const Vec2 atlas = Vec2(font->AtlasSize());
    for (const TextLayout::Placed& glyph : glyphs) {
        batch_.AddRect(glyph.min, glyph.max, Vec2(glyph.cell) / atlas, Vec2(glyph.cell + glyph.size) / atlas,
                       Vec4(1.0f));
    }
    batch_.Flush();
    glDisable(GL_BLEND);
}

void CanvasRenderer::DrawFullScreenPicture(const std::uint8_t* rgba, int width, int height, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    glViewport(0, 0, size.x, size.y);
    // The scissor test also limits glClear, so it must be off for the black to cover the whole
    // framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // Successive frames reuse this one texture object.
    frame_.Upload({width, height}, rgba);
    const Rect drawn = Fitted({Vec2(0.0f), Vec2(size)}, {width, height});
    batch_.Begin(Vec2(size));
    batch_.SetTexture(frame_, true);  // the frame replaces what is under it, whatever its alpha says
    batch_.AddRect(drawn.min, drawn.Max(), Vec2(0.0f), Vec2(1.0f), Vec4(1.0f));
    batch_.Flush();
}

}  // namespace platform
