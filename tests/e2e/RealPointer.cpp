/*
 * Moves and clicks the mouse of the X display through XTEST. The constructor either keeps a
 * connection in display_ or leaves it null with a reason in problem_. Click and Drag use the
 * connection unchecked, so callers look at Problem() first. Both flush before each sleep, because
 * Xlib buffers requests and the waits would otherwise not separate the events.
 */
#include "tests/e2e/RealPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace e2e {

RealPointer::RealPointer() {
    if (std::getenv("DISPLAY") == nullptr) {
        problem_ = "no display (the suite runs its window tests under Xvfb)";
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        problem_ = "the display could not be opened";
        return;
    }
    int unused = 0;
    if (!XTestQueryExtension(display, &unused, &unused, &unused, &unused)) {
        XCloseDisplay(display);
        problem_ = "the display cannot take synthetic input (no XTEST)";
        return;
    }
    // Stored only after the extension check, so a non-null display_ is a usable connection that
    // the destructor closes.
    display_ = display;
}

RealPointer::~RealPointer() {
    if (display_ != nullptr) {
        XCloseDisplay(static_cast<Display*>(display_));
    }
}

void RealPointer::Click(int x, int y) {
    auto* display = static_cast<Display*>(display_);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    // A press and release in one frame is a click too, but a human's click spans frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

void RealPointer::Drag(int x0, int y0, int x1, int y1, int steps) {
    auto* display = static_cast<Display*>(display_);
    XTestFakeMotionEvent(display, -1, x0, y0, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    for (int i = 1; i <= steps; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Multiplying before dividing makes the last move land exactly on the target: 0 to 25 in
        // 10 steps gives 2, 5, 7 and so on up to 25.
        XTestFakeMotionEvent(display, -1, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps,
                             CurrentTime);
        XFlush(display);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

}  // namespace e2e
