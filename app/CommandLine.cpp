// The commands and options of the sniper executable, their parsing and the help text.
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "app/Automation.h"
#include "app/Commands.h"
#include "app/GameHost.h"
#include "platform/core/Engine.h"
#include "platform/store/StorePath.h"

namespace app {
namespace {

constexpr float kHeadlessSmokeSeconds = 12.0f;  // past the loading scene's wait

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

constexpr std::array<CommandInfo, 2> kCommands = {{
    {"levels", "", "print the thirty levels: objective, kills required, XP, coins, recommended rifle"},
    {"progress", "[--reset --yes]", "print the stored progress; --reset --yes erases it"},
}};

constexpr std::array<OptionInfo, 9> kOptions = {{
    {"--data-dir", "DIR",
     "folder of the progress store (default: $SNIPER_DATA_DIR, else $XDG_DATA_HOME/sniper, else "
     "~/.local/share/sniper)"},
    {"--headless", "", "run without a window or sound card"},
    {"--automation", "",
     "with --headless: read JSON commands from standard input, answer on standard output"},
    {"--seed", "N", "random seed of the run (default 12345)"},
    {"--content-dir", "DIR", "folder of the game's content (default: the one the build was made from)"},
    {"--reset", "", "with progress: erase every stored key"},
    {"--yes", "", "confirm --reset"},
    {"--help", "", "print this help (also -h)"},
    {"--version", "", "print the version"},
}};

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

// One line of the help: the synopsis, padded to a column, then what it does.
std::string UsageLine(std::string_view name, std::string_view arguments, std::string_view help) {
    constexpr std::size_t kHelpColumn = 29;
    std::string line = "  " + std::string(name) + " " + std::string(arguments);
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
    return usage + "\nWith no command, prints this help.\n";
}

int CommandLine::Run(std::ostream& out, std::ostream& err) {
    if (const std::optional<std::string> problem = Parse()) {
        err << "sniper: " << *problem << "\nRun 'sniper --help' for the commands and options.\n";
        return kExitUsage;
    }
    if (request_.headless && !request_.help && !request_.version) {
        return RunGame(out);
    }
    if (request_.help || (request_.command.empty() && !request_.version)) {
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
    return RunProgress(commands, err);
}

std::optional<std::string> CommandLine::Parse() {
    for (std::size_t next = 0; next < arguments_.size();) {
        const std::string& argument = arguments_[next++];
        std::optional<std::string> problem =
            argument.starts_with("-") ? ParseOption(argument, next) : ParseCommand(argument);
        if (problem) {
            return problem;
        }
    }
    return CheckCombination();
}

// Takes the option at `argument`, and its value from the next argument (moving `next` past it) when it has
// one; `--name=value` is accepted too.
std::optional<std::string> CommandLine::ParseOption(std::string_view argument, std::size_t& next) {
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument == "-h" ? "--help" : argument.substr(0, equals);
    const OptionInfo* option = FindOption(name);
    if (option == nullptr) {
        return "unknown option " + Quoted(argument);
    }
    std::optional<std::string> value;
    if (equals != std::string_view::npos) {
        value = std::string(argument.substr(equals + 1));
    } else if (!option->value.empty() && next < arguments_.size() && !arguments_[next].starts_with("--")) {
        value = arguments_[next++];
    }
    if (option->value.empty() && value) {
        return "option " + std::string(name) + " takes no value";
    }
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
        if (*end != '\0' || value->front() == '-' || seed > 0xFFFFFFFFul) {
            return "option --seed needs a whole number from 0 to 4294967295, got " + Quoted(*value);
        }
        request_.seed = static_cast<std::uint32_t>(seed);
    }
    request_.headless |= name == "--headless";
    request_.automation |= name == "--automation";
    request_.help |= name == "--help";
    request_.version |= name == "--version";
    request_.reset |= name == "--reset";
    request_.yes |= name == "--yes";
    return std::nullopt;
}

std::optional<std::string> CommandLine::ParseCommand(std::string_view argument) {
    if (!request_.command.empty()) {
        return "unexpected argument " + Quoted(argument) + " after the command " + Quoted(request_.command);
    }
    if (!IsCommand(argument)) {
        return "unknown command " + Quoted(argument);
    }
    request_.command = argument;
    return std::nullopt;
}

std::optional<std::string> CommandLine::CheckCombination() const {
    if (request_.automation && !request_.headless) {
        return "--automation needs --headless (the desktop window comes later)";
    }
    if ((request_.headless || request_.seed || request_.contentDir) && !request_.command.empty()) {
        return "--headless, --seed and --content-dir start the game; they do not go with a command";
    }
    if ((request_.reset || request_.yes) && request_.command != "progress") {
        return "--reset and --yes belong to the progress command";
    }
    if (request_.yes && !request_.reset) {
        return "--yes only confirms --reset";
    }
    return std::nullopt;
}

int CommandLine::RunGame(std::ostream& out) const {
    GameOptions options;
    options.data_dir = request_.dataDir;
    options.content_dir = request_.contentDir;
    options.seed = request_.seed.value_or(options.seed);
    GameHost host(options);
    if (!request_.automation) {
        // Headless without commands: run the game for a moment, as a smoke test of the content.
        host.GetEngine().StepSeconds(kHeadlessSmokeSeconds);
        return kExitSuccess;
    }
    return Automation(host.GetEngine()).Run(std::cin, out);
}

int CommandLine::RunProgress(Commands& commands, std::ostream& err) const {
    const std::optional<std::filesystem::path> storeFile =
        platform::StorePath::Resolve(request_.dataDir, platform::StorePath::ProcessEnvironment);
    if (!storeFile) {
        err << "sniper: no folder for the progress store: HOME is not set; pass --data-dir DIR or set "
               "SNIPER_DATA_DIR\n";
        return kExitFailure;
    }
    if (request_.reset && !request_.yes) {
        err << "sniper: --reset erases all stored progress in " << storeFile->string()
            << " and cannot be undone; add --yes to confirm: sniper progress --reset --yes\n";
        return kExitUsage;
    }
    return request_.reset ? commands.ResetProgress(*storeFile) : commands.ShowProgress(*storeFile);
}

}  // namespace app
