// `sniper bot`: the player bot over a list of levels, headless or in the window, one line per level.
#pragma once

#include <iosfwd>
#include <vector>

#include "app/DesktopSession.h"
#include "app/GameHost.h"

namespace app {

// Plays `levels` (1-based) in order in a game of its own; `window` set, in the window so a user can watch.
// Prints one line per level and a closing count to `out`. Answers 0 when every level was won, 1 otherwise
// (or when the game could not start: the reason goes to `err`).
int RunBot(const GameOptions& options, const std::vector<int>& levels, const DesktopOptions* window,
           std::ostream& out, std::ostream& err);

}  // namespace app
