// The environment a test gives a game it starts in a window.
#pragma once

#include <string>
#include <vector>

namespace platform {

// `environment` with LeakSanitizer turned off: at the exit of a game that drew with the software GL driver,
// under load, the sanitizer's own tracer can die reading the driver's threads and fail a run whose game
// ended well (as for the GL tests' binary). The game's own code is still leak-checked where the tests run
// it headless. Other sanitizer options the environment holds are kept.
std::vector<std::string> WithoutLeakCheck(std::vector<std::string> environment);

}  // namespace platform
