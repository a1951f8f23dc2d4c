// The desktop's own mouse on the test display, moved and clicked through its XTEST extension: input that
// reaches the game as real window events.
#pragma once

#include <string>

namespace e2e {

// X11's headers define macros (None, Bool, Status) that clash with the test framework's names, so they stay
// in the source file.
class RealPointer {
public:
    RealPointer();
    ~RealPointer();
    RealPointer(const RealPointer&) = delete;
    RealPointer& operator=(const RealPointer&) = delete;

    // Empty when the pointer is usable; otherwise why not (no display, no XTEST).
    const std::string& Problem() const { return problem_; }
    // A left click at (x, y) on the desktop, from its top-left corner.
    void Click(int x, int y);
    // A left-button drag from (x0, y0) to (x1, y1) in `steps` moves a frame apart, as a finger drags.
    void Drag(int x0, int y0, int x1, int y1, int steps = 10);

private:
    void* display_ = nullptr;  // Display*
    std::string problem_;
};

}  // namespace e2e
