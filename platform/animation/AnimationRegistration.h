// Registers the Animation component, its scene fields and its by-name operations.
#pragma once

namespace platform {

// Call once at start-up, before scene files that hold Animation components are loaded. Fields: "clips" (a
// list of clip names), "clip" (the default clip's name), "playAutomatically". Operations: "Play" (text: a
// clip name; an empty text plays the default clip), "Stop" and "Rewind" (all clips).
void RegisterAnimationComponents();

}  // namespace platform
