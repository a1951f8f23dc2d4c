// Draws the scene's UI (its root canvases with their images and texts) over the frame, and full-screen
// pictures such as the splash video's frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/PictureLibrary.h"
#include "platform/render/gl/PictureTexture.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/ui/Rect.h"

namespace platform {

class Image;
class Scene;
class SceneObject;
class Text;

// Needs a current GL context for its whole life. Sprites come from <content>/pictures/<sprite>.png and fonts
// from <content>/fonts/<font>.ttf, both loaded on first use and kept; what is missing is logged once and
// drawn as the plain colour (a sprite) or in the default font.
//
// The draw order is the UI's hit order (Raycaster): root canvases by sort order, ties in scene order; within
// a canvas a parent before its children and earlier siblings before later ones; a ScrollStrip's descendants
// only inside its rectangle. An object's images and texts draw in the order they were attached.
//
// Texts are drawn at their font size times their root canvas's scale (Canvas::referenceSize), so that a
// scaled UI's letters stay sharp; the atlases of other sizes are let go when the screen's size changes.
//
// Sliced and tiled images draw as simple ones (sprites carry no borders); filled images follow CanvasFill;
// preserveAspect fits the sprite inside the rectangle, centred. A control that is not interactable (a
// Selectable) draws greyed and half see-through, with everything under it.
class CanvasRenderer {
public:
    explicit CanvasRenderer(std::filesystem::path contentRoot);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Blends every active, enabled root canvas of `scene` over what the framebuffer holds. The UI's screen
    // (Screen::Width x Height) is stretched over the `size` pixels of the framebuffer; they are normally the
    // same. Leaves blending, depth testing, face culling and the scissor test off.
    void Draw(const Scene& scene, glm::ivec2 size);
    // Clears the framebuffer to black and draws `rgba` (width * height pixels, rows from the top, alpha
    // ignored) as large as fits, centred. Nothing but the black for an empty picture.
    void DrawFullScreenPicture(const std::uint8_t* rgba, int width, int height, glm::ivec2 size);
    // Blends `text` (lines split by "\n") in the default font, white on a dark see-through panel, into the
    // upper-left corner of the framebuffer of `size` pixels: diagnostics over whatever the frame shows.
    void DrawOverlayText(std::string_view text, glm::ivec2 size);

private:
    // `tint` multiplies the colours of the object and its descendants (a disabled control's greying).
    void DrawObject(const SceneObject& object, const Rect& clip, Vec4 tint);
    void DrawImage(const Image& image, const Rect& area, const Vec4& tint);
    void DrawText(const Text& text, const Rect& area, const Vec4& tint);
    void SetClip(const Rect& clip);

    PictureLibrary pictures_;
    FontLibrary fonts_;
    QuadBatch batch_;
    PictureTexture frame_{PictureTexture::Format::PremultipliedRgba, false};  // the full-screen picture
    glm::ivec2 framebuffer_{0};
    Vec2 to_framebuffer_{1.0f};           // framebuffer pixels per screen pixel
    Rect clip_;                           // the scissor rectangle now set, in screen pixels
    float canvas_scale_ = 1.0f;           // the root canvas being drawn: screen pixels per layout unit
    Vec2 fonts_screen_{0.0f};             // the screen size the font atlases were made for
    const Scene* swept_scene_ = nullptr;  // the scene whose first frame last swept the pictures
};

}  // namespace platform
