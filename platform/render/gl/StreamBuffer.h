// Sending a buffer's contents anew each frame without waiting for the draws of the last one.
#pragma once

#include <cstddef>

namespace platform {

// Fills GL buffer `buffer` (bound to `target` meanwhile) with `bytes` from `data`, giving it a fresh store
// (orphaning) so that the driver need not wait for the last frame's draws. The store grows to
// `reserveBytes` (at least `bytes`) when `capacityBytes`, the size it has, is too small, and keeps its size
// otherwise, so a steady scene reallocates nothing of its own.
void StreamBuffer(unsigned target, unsigned buffer, const void* data, std::size_t bytes,
                  std::size_t reserveBytes, std::size_t& capacityBytes);

}  // namespace platform
