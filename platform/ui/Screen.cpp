/*
 * Holds the process's one screen size, starting at the default; layout reads it afresh on each
 * query, so a new size needs no notification.
 */
#include "platform/ui/Screen.h"

#include <cassert>

namespace platform {
namespace {

int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;

}  // namespace

int Screen::Width() {
    return g_width;
}

int Screen::Height() {
    return g_height;
}

Vec2 Screen::Size() {
    return {static_cast<float>(g_width), static_cast<float>(g_height)};
}

void Screen::SetSize(int width, int height) {
    assert(width > 0 && height > 0 && "the screen size must be positive");
    g_width = width;
    g_height = height;
}

}  // namespace platform
