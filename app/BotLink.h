// How the player bot reaches the game: the automation interface's commands, and game time passing.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace app {

// A command the game refused, or a screen that never came: the level in play is lost for that reason.
class BotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Headless, time passes by stepping the engine; in the window it passes on its own while the bot waits, so
// that a watcher sees the game at its real pace.
struct BotLink {
    // One command and its answer; a refused command throws BotError with the game's reason.
    std::function<nlohmann::json(const nlohmann::json& command)> send;
    std::function<void(double seconds)> wait;
};

}  // namespace app
