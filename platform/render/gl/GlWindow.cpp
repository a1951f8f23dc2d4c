/*
 * Opens an SDL window with a current OpenGL context and wraps both in one owner. Open goes through
 * video start, driver check, context attributes, window, context and version check in that order;
 * when one of the checked steps fails, it writes `error`, undoes the earlier steps in reverse and
 * returns null. The remaining methods pass straight to SDL on the two stored handles.
 */
#include "platform/render/gl/GlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

constexpr int kRequiredGlVersion = 33;  // epoxy's encoding of 3.3

// SDL reads these attributes when it creates the window and the context, so they must be set
// before SDL_CreateWindow.
void RequestCoreContext(bool depthBuffer) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depthBuffer ? 8 : 0);
}

Uint32 WindowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    return flags;
}

// Without a display SDL falls back to drivers that draw nowhere; a player would see nothing and wonder.
// Someone who wants one of them says so through SDL_VIDEODRIVER.
bool IsInvisibleDriverByDefault() {
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, "dummy" answers true; with it set to "dummy", the names match
    // and the answer is false.
    return (driver == "offscreen" || driver == "dummy") && (chosen == nullptr || driver != chosen);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (IsInvisibleDriverByDefault()) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        // Video did start here, so this path has to balance the SDL_InitSubSystem call above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    RequestCoreContext(options.depthBuffer);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, WindowFlags(options));
    if (window == nullptr) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // epoxy_gl_version asks the current context, which SDL_GL_CreateContext has just made current;
    // the null test must come first. The version is major times ten plus minor, so 3.2 gives 32
    // and is refused.
    if (context == nullptr || epoxy_gl_version() < kRequiredGlVersion) {
        // SDL's message is copied before the cleanup calls, which could replace it.
        error = std::string("OpenGL 3.3 core is not available (") +
                (context == nullptr ? SDL_GetError() : "the driver offers an older version") + ")";
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Adaptive sync first, then plain sync; a driver without either runs unsynchronised.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    } else if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    return std::unique_ptr<GlWindow>(new GlWindow(window, context));
}

GlWindow::GlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
}

glm::ivec2 GlWindow::DrawableSize() const {
    glm::ivec2 size{};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::LogicalSize() const {
    glm::ivec2 size{};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void GlWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool GlWindow::IsFullscreen() const {
    // The desktop mode's value shares a bit with SDL_WINDOW_FULLSCREEN, so either kind of full
    // screen answers true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform
