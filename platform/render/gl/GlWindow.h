// The desktop window with its OpenGL 3.3 core context, on SDL2.
#pragma once

#include <memory>
#include <string>

#include "platform/math/Math.h"

struct SDL_Window;

namespace platform {

struct WindowOptions {
    std::string title = "Sniper";
    int width = 1280;  // in the desktop's logical units; the drawable may have more pixels (high DPI)
    int height = 720;
    bool vsync = true;
    bool hidden = false;  // tests and off-screen tools draw without showing anything
    bool fullscreen = false;
    // The world's depth test on the window itself. A game whose world draws into an offscreen picture of
    // its own does without: a software driver keeps and clears one more screen-sized buffer for it.
    bool depthBuffer = true;
};

// Opening fails, with the reason in `error`, when there is no display or no OpenGL 3.3 core: the caller
// reports it (and suggests the headless mode). SDL's video stays initialised once a window opened: shutting
// it down unloads the GL driver, whose own allocations then read as leaks of unknown origin under the
// sanitizers, and the process ends soon after anyway.
class GlWindow {
public:
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Native() const { return window_; }
    // The size of the window's framebuffer in pixels: the size the game's screen takes.
    glm::ivec2 DrawableSize() const;
    // The window's size in the desktop's logical units, which SDL's mouse events use.
    glm::ivec2 LogicalSize() const;
    void ToggleFullscreen();
    bool IsFullscreen() const;
    void SwapBuffers();

private:
    GlWindow(SDL_Window* window, void* context);

    SDL_Window* window_;
    void* context_;  // SDL_GLContext
};

}  // namespace platform
