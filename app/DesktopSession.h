// The game in a window: the frame loop that pumps the desktop's events, runs the engine and draws.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/GameHost.h"
#include "platform/render/gl/GlWindow.h"

namespace app {

class AutomationChannel;

struct DesktopOptions {
    platform::WindowOptions window;
    std::optional<std::filesystem::path> screenshot;  // saved once screenshot_after seconds ran, then quit
    float screenshot_after = 0.0f;
    std::optional<float> bench_seconds;    // measure the frames for that long, report, quit
    bool bench_bare = false;               // with bench_seconds: only a clear and swap, no game
    bool adaptive = true;                  // lower the render scale while frames run over their time
    bool automation = false;               // take automation commands from standard input between frames
    AutomationChannel* channel = nullptr;  // or from a thread of this process; its end ends the run
};

// Opens the window and runs the game in it until the player closes it or the engine is asked to quit.
// Answers the exit status: 0, or 1 when no window could be opened (the reason and a hint at --headless go
// to `err`), the first scene could not load (the reason goes to `err`) or a requested screenshot could not
// be saved.
int RunDesktop(GameOptions options, const DesktopOptions& desktop, std::ostream& out, std::ostream& err);

}  // namespace app
