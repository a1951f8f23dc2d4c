// The floor under every frame of the game: a window that only clears and presents, vsync off, measured as
// `sniper --bench` measures a scene, so that tools/bench-frames can put each scene's figure against it.
//
//   build/bench/bench/clear_swap SECONDS [WIDTHxHEIGHT]
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/FrameTimes.h"
#include "platform/render/gl/GlWindow.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    platform::WindowOptions options;
    options.vsync = false;
    if (seconds <= 0.0 || (argc > 2 && std::sscanf(argv[2], "%dx%d", &options.width, &options.height) != 2)) {
        std::cerr << "usage: clear_swap SECONDS [WIDTHxHEIGHT]\n";
        return 2;
    }
    std::string error;
    const std::unique_ptr<platform::GlWindow> window = platform::GlWindow::Open(options, error);
    if (window == nullptr) {
        std::cerr << "clear_swap: " << error << '\n';
        return 1;
    }
    using Steady = std::chrono::steady_clock;
    app::FrameTimes frames;
    double elapsed = 0.0;
    Steady::time_point last = Steady::now();
    while (elapsed < seconds) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->SwapBuffers();
        const Steady::time_point now = Steady::now();
        const double frame = std::chrono::duration<double>(now - last).count();
        last = now;
        frames.Add(frame);
        elapsed += frame;
    }
    std::cout << frames.Report("clear+swap") << std::endl;
    return 0;
}
