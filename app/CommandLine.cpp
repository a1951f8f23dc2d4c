// The commands and options of the sniper executable, their parsing and the help text.
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "app/Automation.h"
#include "app/BotSession.h"
#include "app/Commands.h"
#include "app/DesktopSession.h"
#include "app/GameHost.h"
#include "data/EconomyManager.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/SceneFiles.h"
#include "platform/store/StorePath.h"

namespace app {
namespace {

constexpr float kHeadlessSmokeSeconds = 12.0f;  // past the loading scene's wait

// A row of the command table. IsCommand matches the name; the arguments are text for the help, and
// what a command really takes is decided in ParseCommand.
struct CommandInfo {
    std::string_view name;
    std::string_view arguments;
    std::string_view help;
};

struct OptionInfo {
    std::string_view name;
    std::string_view value;  // the value's placeholder; empty for a flag
    std::string_view help;
};

// A name added here is accepted at once, but Run hands whatever is neither a game command nor
// "levels" to RunProgress, so a new command needs its own branch there or a place in StartsGame.
// The count in the type must grow with the rows.
constexpr std::array<CommandInfo, 6> kCommands = {{
    {"levels", "", "print the thirty levels: objective, kills required, XP, coins, recommended rifle"},
    {"progress", "[--reset --yes]", "print the stored progress; --reset --yes erases it"},
    {"view", "SCENE",
     "open a scene of the content with a free camera (right mouse button looks, WASD moves)"},
    {"range", "",
     "open the shooting range: drag to look, the slider or the wheel zooms, the fire button or Space shoots"},
    {"play", "LEVEL", "start level LEVEL (1 to 30) past its objective screen, in the window or --headless"},
    {"bot", "[LEVEL ...] [--window]",
     "play the levels (1 to 30; all by default) as a player would, headless or in the window, and print "
     "won or lost, the hint, the game time and the shots of each; exit status 0 when all were won"},
}};

constexpr const char* kRangeScene = "ShootingRange";

// Whether a row has a placeholder decides if ParseOption looks for a value. A new row also needs
// its assignment in ParseOption, or the option is accepted and does nothing.
constexpr std::array<OptionInfo, 19> kOptions = {{
    {"--data-dir", "DIR",
     "folder of the progress store (default: $SNIPER_DATA_DIR, else $XDG_DATA_HOME/sniper, else "
     "~/.local/share/sniper)"},
    {"--headless", "", "run without a window or sound card"},
    {"--automation", "", "read JSON commands from standard input, answer on standard output"},
    {"--fullscreen", "", "start in full screen (F11 toggles it)"},
    {"--no-vsync", "", "draw as fast as possible instead of at the display's rate"},
    {"--screenshot", "FILE", "save a PNG picture of the window after --after seconds, then quit"},
    {"--after", "SECONDS", "with --screenshot: how long the game runs first (default 0)"},
    {"--bench", "SECONDS",
     "run for that long with vsync off, then print the frame times' percentiles and the peak resident memory "
     "and quit"},
    {"--bare", "",
     "with --bench: time only a clear and swap of the window, the limit the other figures are measured "
     "against"},
    {"--no-adaptive", "",
     "keep the quality level's render scale even when frames run over their time (also with --screenshot and "
     "--automation)"},
    {"--size", "WIDTHxHEIGHT", "the window's size (default 1280x720)"},
    {"--seed", "N", "random seed of the run (default 12345)"},
    {"--quality", "N", "graphics quality 0 to 5, stored as the settings' slider stores it, from the start"},
    {"--content-dir", "DIR", "folder of the game's content (default: the one the build was made from)"},
    {"--window", "", "with bot: play in the window, so that a user can watch"},
    {"--reset", "", "with progress: erase every stored key"},
    {"--yes", "", "confirm --reset"},
    {"--help", "", "print this help (also -h)"},
    {"--version", "", "print the version"},
}};

// Matches the whole name, without abbreviations. The pointer leads into the constant table, so it
// stays valid for the whole run; null means unknown.
const OptionInfo* FindOption(std::string_view name) {
    const auto it = std::find_if(kOptions.begin(), kOptions.end(),
                                 [name](const OptionInfo& option) { return option.name == name; });
    return it == kOptions.end() ? nullptr : &*it;
}

bool IsCommand(std::string_view name) {
    return std::any_of(kCommands.begin(), kCommands.end(),
                       [name](const CommandInfo& command) { return command.name == name; });
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

constexpr float kMaxSeconds = 3600.0f;
constexpr int kMinWindowSide = 160;
constexpr int kMaxWindowSide = 7680;
// Taken from the economy's level count, so the checks and their messages follow it; the help texts
// above spell out the range by hand and have to be changed along with it.
constexpr int kLevels = static_cast<int>(SingleSceneTemplate::EconomyManager::kLevelCount);
constexpr int kTopQuality = 5;

std::optional<float> ParseSeconds(const std::string& text) {
    char* end = nullptr;
    const float seconds = std::strtof(text.c_str(), &end);
    // An end still at the start means no number was read, and a leftover character refuses text
    // such as "1.5s". The range is tested in the positive and then negated so that NaN, for which
    // each comparison is false, is refused too.
    if (end == text.c_str() || *end != '\0' || !(seconds >= 0.0f && seconds <= kMaxSeconds)) {
        return std::nullopt;
    }
    return seconds;
}

// Digits only: from_chars reports a number too large for an int instead of overflowing, as scanf may.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    int width = 0;
    int height = 0;
    const char* end = text.data() + text.size();
    // For "1280x720" this stops at the x; the height is then read from the character after it and
    // has to reach the end of the text.
    const auto [widthEnd, widthError] = std::from_chars(text.data(), end, width);
    if (widthError != std::errc() || widthEnd == end || *widthEnd != 'x') {
        return std::nullopt;
    }
    const auto [heightEnd, heightError] = std::from_chars(widthEnd + 1, end, height);
    // A minus sign does parse here, but the minimum side refuses the negative number. Both limits
    // are inclusive.
    if (heightError != std::errc() || heightEnd != end || width < kMinWindowSide || height < kMinWindowSide ||
        width > kMaxWindowSide || height > kMaxWindowSide) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

// The commands that start the game rather than print something.
bool StartsGame(std::string_view command) {
    // Run and CheckCombination both rely on this: it routes a command to RunGame and allows the
    // options that concern a running game. The empty command is the plain start in a window.
    return command.empty() || command == "view" || command == "range" || command == "bot" ||
           command == "play";
}

bool IsSceneName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters where char is signed: isalnum is undefined for a negative value, which
        // a byte of a non-ASCII letter would give.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

// One line of the help: the synopsis, padded to a column, then what it does.
std::string UsageLine(std::string_view name, std::string_view arguments, std::string_view help) {
    constexpr std::size_t kHelpColumn = 29;
    std::string line = "  " + std::string(name) + " " + std::string(arguments);
    // The inner min keeps the unsigned subtraction from wrapping when the synopsis is longer than
    // the column. "--size WIDTHxHEIGHT" makes 21 characters and gets 8 spaces; the bot's synopsis
    // makes 28, which leaves 1, so the minimum of 2 applies and its help starts one column late.
    line.append(std::max<std::size_t>(2, kHelpColumn - std::min(kHelpColumn, line.size())), ' ');
    return line + std::string(help) + "\n";
}

}  // namespace

CommandLine::CommandLine(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

std::string CommandLine::Usage() {
    std::string usage = "Usage: sniper [COMMAND] [OPTIONS]\n\nCommands:\n";
    for (const CommandInfo& command : kCommands) {
        usage += UsageLine(command.name, command.arguments, command.help);
    }
    usage += "\nOptions:\n";
    for (const OptionInfo& option : kOptions) {
        usage += UsageLine(option.name, option.value, option.help);
    }
    return usage +
           "\nWith no command, starts the game in a window (F3 frame times, F11 full screen, F12 screenshot, "
           "Escape back).\n";
}

// Parses the whole line before anything happens, then picks one action. A line that does not parse
// is refused even when it holds --help; otherwise --help wins over --version, and both win over
// the command, so "play 3 --help" prints the help and starts nothing.
int CommandLine::Run(std::ostream& out, std::ostream& err) {
    const auto refuse = [&err](const std::string& problem) {
        err << "sniper: " << problem << "\nRun 'sniper --help' for the commands and options.\n";
        return kExitUsage;
    };
    if (const std::optional<std::string> problem = Parse()) {
        return refuse(*problem);
    }
    if (!request_.help && !request_.version && StartsGame(request_.command)) {
        // The root has to be set before CheckContent, which looks for the folder and the scene
        // beneath it.
        if (request_.contentDir) {
            platform::ContentPath::SetRoot(*request_.contentDir);
        }
        if (const std::optional<std::string> problem = CheckContent()) {
            return refuse(*problem);
        }
        return RunGame(out, err);
    }
    if (request_.help) {
        out << Usage();
        return kExitSuccess;
    }
    Commands commands(out, err);
    if (request_.version) {
        return commands.ShowVersion();
    }
    if (request_.command == "levels") {
        return commands.ListLevels();
    }
    // What is left is "progress": the game's commands and the empty one returned above, and so did
    // "levels".
    return RunProgress(commands, err);
}

// Walks the arguments once and stops at the first problem; none means the request is complete and
// consistent. Commands and options may come in either order.
std::optional<std::string> CommandLine::Parse() {
    // The loop has no step of its own: next is moved past the argument here, and the two parsers
    // move it further over the values they take.
    for (std::size_t next = 0; next < arguments_.size();) {
        const std::string& argument = arguments_[next++];
        std::optional<std::string> problem =
            argument.starts_with("-") ? ParseOption(argument, next) : ParseCommand(argument, next);
        if (problem) {
            return problem;
        }
    }
    // Left to the end because an option may stand before the command it has to fit.
    return CheckCombination();
}

// Takes the option at `argument`, and its value from the next argument (moving `next` past it) when it has
// one; `--name=value` is accepted too.
std::optional<std::string> CommandLine::ParseOption(std::string_view argument, std::size_t& next) {
    const std::size_t equals = argument.find('=');
    // Without an equals sign the position is npos, and substr then gives the whole argument, so
    // both spellings share this line.
    const std::string_view name = argument == "-h" ? "--help" : argument.substr(0, equals);
    const OptionInfo* option = FindOption(name);
    if (option == nullptr) {
        return "unknown option " + Quoted(argument);
    }
    // A value attached with = wins and leaves next alone. Otherwise the next argument is taken
    // unless it starts with "--": "--screenshot --bench 5" thus reports a missing value instead of
    // saving to a file named --bench. A single dash does pass, so "--seed -1" gets the message
    // about the seed's range.
    std::optional<std::string> value;
    if (equals != std::string_view::npos) {
        value = std::string(argument.substr(equals + 1));
    } else if (!option->value.empty() && next < arguments_.size() && !arguments_[next].starts_with("--")) {
        value = arguments_[next++];
    }
    if (option->value.empty() && value) {
        return "option " + std::string(name) + " takes no value";
    }
    // Refuses "--seed=" as well as a missing value. The code below depends on it: it dereferences
    // value without asking again, and the seed's check reads its first character.
    if (!option->value.empty() && (!value || value->empty())) {
        return "option " + std::string(name) + " needs a value: " + std::string(name) + " " +
               std::string(option->value);
    }
    if (name == "--data-dir") {
        request_.dataDir = *value;
    }
    if (name == "--content-dir") {
        request_.contentDir = *value;
    }
    if (name == "--seed") {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(value->c_str(), &end, 10);
        // strtoul accepts a minus sign and wraps the number round, so the first character is
        // tested for one. A character left over, as in "12a", is refused as well.
        if (*end != '\0' || value->front() == '-' || seed > 0xFFFFFFFFul) {
            return "option --seed needs a whole number from 0 to 4294967295, got " + Quoted(*value);
        }
        request_.seed = static_cast<std::uint32_t>(seed);
    }
    if (name == "--quality") {
        int quality = -1;
        const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), quality);
        // The end test refuses trailing text such as "3x", which from_chars alone would read as 3.
        if (error != std::errc() || end != value->data() + value->size() || quality < 0 ||
            quality > kTopQuality) {
            return "option --quality needs a level from 0 to " + std::to_string(kTopQuality) + ", got " +
                   Quoted(*value);
        }
        request_.quality = quality;
    }
    if (name == "--screenshot") {
        request_.screenshot = *value;
    }
    if (name == "--after" || name == "--bench") {
        const std::optional<float> seconds = ParseSeconds(*value);
        // Both options share the parser, which allows 0. That suits --after, but a benchmark of no
        // length would have no frames to time.
        if (!seconds || (name == "--bench" && *seconds <= 0.0f)) {
            return "option " + std::string(name) + " needs a number of seconds from " +
                   (name == "--bench" ? "above 0" : "0") + " to " + std::to_string(int(kMaxSeconds)) +
                   ", got " + Quoted(*value);
        }
        if (name == "--after") {
            request_.after = *seconds;
            // Kept apart from the number, since "--after 0" looks the same as the default and
            // CheckCombination must still notice it.
            request_.afterGiven = true;
        } else {
            request_.bench = *seconds;
        }
    }
    if (name == "--size") {
        request_.size = ParseSize(*value);
        if (!request_.size) {
            return "option --size needs WIDTHxHEIGHT with each from " + std::to_string(kMinWindowSide) +
                   " to " + std::to_string(kMaxWindowSide) + ", got " + Quoted(*value);
        }
    }
    // These lines run for each option, whichever it is, so they add to the flags with |=; a plain
    // assignment would let a later option clear an earlier flag. "-h" has already become "--help"
    // here.
    request_.fullscreen |= name == "--fullscreen";
    request_.noVsync |= name == "--no-vsync";
    request_.bare |= name == "--bare";
    request_.noAdaptive |= name == "--no-adaptive";
    request_.window |= name == "--window";
    request_.headless |= name == "--headless";
    request_.automation |= name == "--automation";
    request_.help |= name == "--help";
    request_.version |= name == "--version";
    request_.reset |= name == "--reset";
    request_.yes |= name == "--yes";
    return std::nullopt;
}

// Takes the command word and, for bot, play and view, what follows it; next is the index just
// after the word. The other commands take nothing, so in "range 3" the 3 comes back here as a
// second word and is refused as unexpected.
std::optional<std::string> CommandLine::ParseCommand(std::string_view argument, std::size_t& next) {
    if (!request_.command.empty()) {
        return "unexpected argument " + Quoted(argument) + " after the command " + Quoted(request_.command);
    }
    if (!IsCommand(argument)) {
        return "unknown command " + Quoted(argument);
    }
    request_.command = argument;
    if (argument == "bot") {
        return ParseLevels(next);
    }
    if (argument == "play") {
        // A missing level and a bad one both end up empty here; the message adds what it got when
        // there was an argument to quote.
        const std::optional<int> level =
            next < arguments_.size() ? ParseLevel(arguments_[next]) : std::nullopt;
        if (!level) {
            return "the play command needs a level from 1 to " + std::to_string(kLevels) +
                   ": sniper play LEVEL" +
                   (next < arguments_.size() ? ", got " + Quoted(arguments_[next]) : "");
        }
        // The level shares the bot's list, as its single entry, and RunGame reads it from the
        // front.
        request_.levels = {*level};
        ++next;
        return std::nullopt;
    }
    if (argument != "view") {
        return std::nullopt;
    }
    // An option in the name's place counts as a missing name, so "view --size 800x600" gets the
    // message about the scene.
    if (next >= arguments_.size() || arguments_[next].starts_with("-")) {
        return "the view command needs a scene name: sniper view SCENE";
    }
    // The name picks a file under the content's scene folder: nothing in it may lead elsewhere.
    request_.scene = arguments_[next++];
    if (!IsSceneName(request_.scene)) {
        return "scene names are letters, digits, '_' and '-', got " + Quoted(request_.scene);
    }
    return std::nullopt;
}

// The whole text must be a number within the range, both ends included: "3a" stops at the a and is
// refused, and so is 0.
std::optional<int> CommandLine::ParseLevel(const std::string& text) {
    int level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc() || end != text.data() + text.size() || level < 1 || level > kLevels) {
        return std::nullopt;
    }
    return level;
}

// The level numbers after the bot command, up to the next option; none means every level.
std::optional<std::string> CommandLine::ParseLevels(std::size_t& next) {
    // Stops at an option without taking it, so Parse handles that next: "bot 3 5 --window" yields
    // 3 and 5.
    for (; next < arguments_.size() && !arguments_[next].starts_with("-"); ++next) {
        const std::optional<int> level = ParseLevel(arguments_[next]);
        if (!level) {
            return "the bot plays levels 1 to " + std::to_string(kLevels) + ", got " +
                   Quoted(arguments_[next]);
        }
        // Order and repeats are kept, so "bot 3 3" plays level 3 twice.
        request_.levels.push_back(*level);
    }
    // Numbers have to follow the word bot directly. In "bot --window 3" the list is empty at this
    // point and is filled with all levels, and the 3 is then refused as an unexpected argument.
    if (request_.levels.empty()) {
        for (int level = 1; level <= kLevels; ++level) {
            request_.levels.push_back(level);
        }
    }
    return std::nullopt;
}

// Gives the first rule the request breaks, or none. It sees just what was asked for and touches
// neither the content nor the store.
std::optional<std::string> CommandLine::CheckCombination() const {
    // The bot has rules of its own, so the checks below can take it that neither it nor --window
    // is present.
    if (request_.command == "bot" || request_.window) {
        return CheckBotCombination();
    }
    const bool startsGame = StartsGame(request_.command);
    // Two rules below use this set: these options need a command that starts the game, and they
    // exclude --headless. A new option for the window belongs in it.
    const bool windowOption = request_.fullscreen || request_.noVsync || request_.screenshot ||
                              request_.afterGiven || request_.bench || request_.size || request_.bare ||
                              request_.noAdaptive;
    if ((request_.headless || request_.automation || request_.seed || request_.quality ||
         request_.contentDir || windowOption) &&
        !startsGame) {
        return "--headless, --automation, --seed, --quality, --content-dir and the window's options "
               "(--fullscreen, --no-vsync, --screenshot, --after, --bench, --bare, --size, --no-adaptive) "
               "start "
               "the game; they do not go with "
               "the " +
               Quoted(request_.command) + " command";
    }
    if (request_.headless && windowOption) {
        return "--fullscreen, --no-vsync, --screenshot, --after, --bench, --bare, --size and --no-adaptive "
               "need "
               "the window, not --headless";
    }
    if (request_.afterGiven && !request_.screenshot) {
        return "--after only times --screenshot";
    }
    if (request_.screenshot && request_.bench) {
        return "--screenshot and --bench each end the run: give one of them";
    }
    if (request_.bare && !request_.bench) {
        return "--bare only narrows what --bench times";
    }
    // Comes before the check of --yes alone, which therefore concerns the progress command and
    // nothing else.
    if ((request_.reset || request_.yes) && request_.command != "progress") {
        return "--reset and --yes belong to the progress command";
    }
    if (request_.yes && !request_.reset) {
        return "--yes only confirms --reset";
    }
    return std::nullopt;
}

std::optional<std::string> CommandLine::CheckBotCombination() const {
    // The caller comes here for the bot or for --window, so without the bot command it was
    // --window that stood alone.
    if (request_.command != "bot") {
        return std::string("--window belongs to the bot command: sniper bot [LEVEL ...] --window");
    }
    if (request_.headless || request_.automation) {
        return std::string(
            "the bot plays headless unless --window, and drives the game itself: it takes "
            "neither --headless nor --automation");
    }
    // The first group is refused in both modes, the second just without a window to apply it to.
    // --seed, --quality and --content-dir are not tested, so they go with the bot either way.
    if ((request_.screenshot || request_.afterGiven || request_.bench || request_.bare) ||
        (!request_.window && (request_.fullscreen || request_.noVsync || request_.size))) {
        return std::string(
            "the bot takes --fullscreen, --no-vsync and --size with --window only, and never "
            "--screenshot, --after or --bench");
    }
    if (request_.reset || request_.yes) {
        return std::string("--reset and --yes belong to the progress command");
    }
    return std::nullopt;
}

std::optional<std::string> CommandLine::CheckContent() const {
    const std::filesystem::path& root = platform::ContentPath::Root();
    // Passing an error code makes the file tests answer false instead of throwing, so a folder
    // that cannot be examined is reported like one that does not exist. The code itself is not
    // read.
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return "the content folder " + Quoted(root.string()) + " does not exist" +
               (request_.contentDir ? "" : "; pass --content-dir DIR");
    }
    // The scene is set by the view command alone, so other commands skip this. A wrong name is
    // answered with the listing before a window opens.
    if (!request_.scene.empty() &&
        !std::filesystem::is_regular_file(platform::SceneFiles::PathOf(request_.scene), error)) {
        return "no scene " + Quoted(request_.scene) + " to view: " + platform::SceneFiles::Listing();
    }
    return std::nullopt;
}

// Turns the request into GameOptions and picks one of four runs: the bot, the window, automation
// over the standard streams, or the smoke test. It relies on Parse and CheckContent having passed.
int CommandLine::RunGame(std::ostream& out, std::ostream& err) const {
    GameOptions options;
    options.data_dir = request_.dataDir;
    // Without --seed the default that GameOptions carries stays in force.
    options.seed = request_.seed.value_or(options.seed);
    if (!request_.scene.empty()) {
        options.first_scene = request_.scene;
        options.free_camera = true;
    }
    if (request_.command == "range") {
        options.first_scene = kRangeScene;  // with the player's own rig: no free camera
    }
    if (request_.command == "play") {
        // Reading the front is sound because ParseCommand refuses play without a valid level.
        options.level = request_.levels.front();
    }
    options.quality = request_.quality;
    // Stands before the test of headless because the bot runs headless without that flag: --window
    // decides, and a null pointer stands for no window. The local options outlast the call that
    // points to them.
    if (request_.command == "bot") {
        const DesktopOptions window = DesktopRequest();
        return RunBot(options, request_.levels, request_.window ? &window : nullptr, out, err);
    }
    if (!request_.headless) {
        return RunDesktop(options, DesktopRequest(), out, err);
    }
    GameHost host(options);
    // Has to be asked before the engine is used: a host that failed to start is given up here with
    // its reason.
    if (!host.StartFailure().empty()) {
        err << "sniper: " << host.StartFailure() << '\n';
        return kExitFailure;
    }
    if (!request_.automation) {
        return RunSmokeTest(host, err);
    }
    // Serves the headless case on this thread; with a window, --automation travels in the desktop
    // options instead.
    return Automation(host.GetEngine()).Run(std::cin, out);
}

// Headless without commands: the game runs for a moment, as a smoke test of the content, which fails when a
// scene could not load on the way.
int CommandLine::RunSmokeTest(GameHost& host, std::ostream& err) {
    host.GetEngine().StepSeconds(kHeadlessSmokeSeconds);
    if (const std::optional<platform::SceneLoadFailure>& failure =
            host.GetEngine().GetScenes().LastFailure()) {
        err << "sniper: the scene '" << failure->scene << "' cannot load: " << failure->reason << '\n';
        return kExitFailure;
    }
    return kExitSuccess;
}

// Serves the plain window and the bot's. For the bot, the screenshot, benchmark and automation
// fields stay unset, since CheckBotCombination refused those options.
DesktopOptions CommandLine::DesktopRequest() const {
    DesktopOptions desktop;
    desktop.window.fullscreen = request_.fullscreen;
    // A benchmark switches vsync off by itself: waiting for the display would hide how long the
    // frames really take.
    desktop.window.vsync = !request_.noVsync && !request_.bench;
    if (request_.size) {
        desktop.window.width = request_.size->first;
        desktop.window.height = request_.size->second;
    }
    desktop.screenshot = request_.screenshot;
    desktop.screenshot_after = request_.after;
    desktop.bench_seconds = request_.bench;
    desktop.bench_bare = request_.bare;
    // Pictures asked for (a screenshot, automation's) show the level's own scale, whatever the machine's
    // speed.
    desktop.adaptive = !request_.noAdaptive && !request_.screenshot && !request_.automation;
    desktop.automation = request_.automation;
    return desktop;
}

int CommandLine::RunProgress(Commands& commands, std::ostream& err) const {
    // Resolved before either action, since both need the file; without a place for the store, the
    // command ends here.
    const std::optional<std::filesystem::path> storeFile =
        platform::StorePath::Resolve(request_.dataDir, platform::StorePath::ProcessEnvironment);
    if (!storeFile) {
        err << "sniper: no folder for the progress store: HOME is not set; pass --data-dir DIR or set "
               "SNIPER_DATA_DIR\n";
        return kExitFailure;
    }
    // The one guard before erasing: without --yes nothing is touched, and the message names the
    // file at stake. It ends as a usage error, like a line that does not parse.
    if (request_.reset && !request_.yes) {
        err << "sniper: --reset erases all stored progress in " << storeFile->string()
            << " and cannot be undone; add --yes to confirm: sniper progress --reset --yes\n";
        return kExitUsage;
    }
    // A reset that gets this far was confirmed.
    return request_.reset ? commands.ResetProgress(*storeFile) : commands.ShowProgress(*storeFile);
}

}  // namespace app
