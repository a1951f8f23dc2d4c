// The command line of the sniper executable: parses the arguments and runs the command they name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

class Commands;
class GameHost;
struct DesktopOptions;

class CommandLine {
public:
    // `arguments` as given after the program name.
    explicit CommandLine(std::vector<std::string> arguments);

    // Runs the command and returns the process exit status: 0 done, 1 the command failed (the game's first
    // scene could not load), 2 the arguments were refused (the reason and a pointer to --help go to `err`).
    int Run(std::ostream& out, std::ostream& err);
    // Every command and option with a line on what it does.
    static std::string Usage();

private:
    // What the arguments asked for.
    struct Request {
        std::string command;  // empty when none was named
        std::optional<std::filesystem::path> dataDir;
        bool help = false;
        bool version = false;
        bool reset = false;
        bool yes = false;
        bool headless = false;
        bool automation = false;
        std::optional<std::uint32_t> seed;
        std::optional<std::filesystem::path> contentDir;
        std::string scene;  // of the view command
        bool fullscreen = false;
        bool noVsync = false;
        std::optional<std::filesystem::path> screenshot;
        float after = 0.0f;
        bool afterGiven = false;
        std::optional<float> bench;
        std::optional<std::pair<int, int>> size;
        std::vector<int> levels;  // of the bot and play commands, 1-based
        std::optional<int> quality;
        bool window = false;
    };

    // Fills request_; the reason for refusing the first bad argument, if any.
    std::optional<std::string> Parse();
    std::optional<std::string> ParseOption(std::string_view argument, std::size_t& next);
    std::optional<std::string> ParseCommand(std::string_view argument, std::size_t& next);
    std::optional<std::string> ParseLevels(std::size_t& next);
    static std::optional<int> ParseLevel(const std::string& text);
    std::optional<std::string> CheckCombination() const;
    std::optional<std::string> CheckBotCombination() const;
    // The content folder the game is to read, and the scene the view command names in it.
    std::optional<std::string> CheckContent() const;
    int RunProgress(Commands& commands, std::ostream& err) const;
    int RunGame(std::ostream& out, std::ostream& err) const;
    static int RunSmokeTest(GameHost& host, std::ostream& err);
    DesktopOptions DesktopRequest() const;

    std::vector<std::string> arguments_;
    Request request_;
};

}  // namespace app
