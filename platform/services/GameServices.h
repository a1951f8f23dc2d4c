// A diagnostic record of the game-services hooks (achievements, leaderboards); no provider is connected.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct GameServiceCall {
    std::string hook;                    // the hook's name, e.g. "UnlockAchievement"
    std::vector<std::string> arguments;  // its arguments as text, in order

    bool operator==(const GameServiceCall&) const = default;
};

// Keeps the most recent hook calls so that tests and the automation interface can show them; nothing reads
// them back into the game. Main thread only.
class GameServices {
public:
    // Hits report an achievement every time, so only this many recent calls are kept.
    static constexpr std::size_t kMaxKeptCalls = 1000;

    static void Record(std::string_view hook, std::vector<std::string> arguments = {});
    // The calls still kept, oldest first.
    static std::vector<GameServiceCall> Calls();
    static void Clear();
};

}  // namespace platform
