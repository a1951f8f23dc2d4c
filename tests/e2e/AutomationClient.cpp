/*
 * Starts the game as a child process joined by two pipes, writes one command per line to its input
 * and reads one line back as the answer. SendLine does that exchange; the screenshot, window and
 * stepping helpers go through Ok, which turns a refusal into a test failure carrying the end of
 * the log. The child's id and the two streams are the shared state: Quit and Kill reap the process
 * and reset them, so the destructor does not wait for the same child twice.
 */
#include "tests/e2e/AutomationClient.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SpawnList.h"
#include "tests/support/WindowedGameEnvironment.h"

// POSIX leaves it to the program to declare environ; the constructor copies it for the child.
extern char** environ;

namespace e2e {

std::filesystem::path FreshFolder(const std::string& prefix) {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return mkdtemp(pattern.data());
}

AutomationClient::AutomationClient(std::filesystem::path dataDir, std::vector<std::string> extraArguments,
                                   Mode mode)
    : data_dir_(std::move(dataDir)) {
    if (data_dir_.empty()) {
        data_dir_ = FreshFolder("sniper-e2e");
        owns_data_dir_ = true;
    }
    // The game reads input[0] and writes output[1]; this side keeps input[1] to write commands and
    // output[0] to read answers.
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        ADD_FAILURE() << "cannot make pipes";
        // child_ is still -1 and both streams are null here, so Send answers "not running" and the
        // destructor has nothing to quit.
        return;
    }
    std::vector<std::string> arguments = {SNIPER_BINARY, "--automation", "--data-dir", data_dir_.string()};
    if (mode == Mode::Headless) {
        // Position 1 keeps the program's path as argument zero.
        arguments.insert(arguments.begin() + 1, "--headless");
    }
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv = platform::SpawnList(arguments);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const std::string log = (data_dir_ / "game.log").string();
    // Appending keeps the log of earlier runs when a data folder is reused across restarts.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // If the game kept the writing end of its own input, it would not see end of file after this
    // side closes its stream.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    if (mode == Mode::Windowed) {
        environment = platform::WithoutLeakCheck(std::move(environment));
    }
    std::vector<char*> envp = platform::SpawnList(environment);
    const int failed = posix_spawn(&child_, SNIPER_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of output[1] closed, the game's exit gives end of file; otherwise
    // fgetc in SendLine would wait forever.
    close(input[0]);
    close(output[1]);
    if (failed != 0) {
        ADD_FAILURE() << "cannot start " << SNIPER_BINARY;
        child_ = -1;
    }
    to_game_ = fdopen(input[1], "w");
    from_game_ = fdopen(output[0], "r");
}

AutomationClient::~AutomationClient() {
    if (child_ > 0) {
        Quit();
    }
    if (owns_data_dir_) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(data_dir_, ignored);
    }
}

nlohmann::json AutomationClient::Send(const nlohmann::json& command) {
    return SendLine(command.dump());
}

nlohmann::json AutomationClient::SendLine(const std::string& line) {
    if (to_game_ == nullptr || from_game_ == nullptr) {
        return {{"ok", false}, {"error", "the game is not running"}};
    }
    std::fputs((line + "\n").c_str(), to_game_);
    // Without the flush the command could stay in the stdio buffer while both sides wait for each
    // other.
    std::fflush(to_game_);
    std::string answer;
    for (int c = std::fgetc(from_game_); c != EOF && c != '\n'; c = std::fgetc(from_game_)) {
        answer += static_cast<char>(c);
    }
    // The last argument turns exceptions off, so a cut-off or empty answer comes back as
    // discarded.
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded()) {
        return {{"ok", false}, {"error", "no answer (the game may have crashed): '" + answer + "'"}};
    }
    return parsed;
}

std::pair<int, int> AutomationClient::DesktopPoint(double x, double y) {
    const nlohmann::json window = Ok({{"cmd", "window"}});
    if (!window.contains("drawable")) {
        return {0, 0};
    }
    const double scaleX = window["size"][0].get<double>() / window["drawable"][0].get<double>();
    const double scaleY = window["size"][1].get<double>() / window["drawable"][1].get<double>();
    // Y is flipped because the picture counts from the bottom and the desktop from the top. With
    // the window at (100, 50), size 640x360 and drawable 1280x720, the point (200, 700) becomes
    // (100 + 200 * 0.5, 50 + 20 * 0.5) = (200, 60).
    return {window["position"][0].get<int>() + static_cast<int>(x * scaleX),
            window["position"][1].get<int>() +
                static_cast<int>((window["drawable"][1].get<double>() - y) * scaleY)};
}

platform::PngImage AutomationClient::Screenshot(const std::filesystem::path& file) {
    Ok({{"cmd", "screenshot"}, {"file", file.string()}});
    std::string error;
    std::optional<platform::PngImage> image = platform::PngFile::Read(file, error);
    EXPECT_TRUE(image) << error;
    return image.value_or(platform::PngImage{});
}

nlohmann::json AutomationClient::Ok(const nlohmann::json& command) {
    nlohmann::json answer = Send(command);
    // An answer without "ok" counts as a failure. ADD_FAILURE does not end the test, so callers
    // still get the answer and must cope with absent fields.
    if (!answer.value("ok", false)) {
        ADD_FAILURE() << command.dump() << " answered " << answer.dump() << "\n--- game log ---\n"
                      << LogTail();
    }
    return answer;
}

std::string AutomationClient::StepAndScene(double seconds) {
    Ok({{"cmd", "step"}, {"seconds", seconds}});
    return Ok({{"cmd", "scene"}}).value("scene", "");
}

int AutomationClient::Quit() {
    if (child_ <= 0) {
        return -1;
    }
    Send({{"cmd", "quit"}});
    if (to_game_ != nullptr) {
        std::fclose(to_game_);
        to_game_ = nullptr;
    }
    // The input is closed before the wait, so the game sees end of file as well as the command;
    // its output stays open until it has exited.
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    if (from_game_ != nullptr) {
        std::fclose(from_game_);
        from_game_ = nullptr;
    }
    // Death by a signal gives -1, the same as having no process to quit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool AutomationClient::Kill() {
    if (child_ <= 0) {
        return false;
    }
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    for (FILE** stream : {&to_game_, &from_game_}) {
        if (*stream != nullptr) {
            std::fclose(*stream);
            *stream = nullptr;
        }
    }
    // False if the game had already ended by itself before the signal reached it.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The answer stays unread in the pipe, so a later Send would take it for its own; follow this with
// Kill.
void AutomationClient::SendWithoutAnswer(const nlohmann::json& command) {
    if (to_game_ != nullptr) {
        std::fputs((command.dump() + "\n").c_str(), to_game_);
        std::fflush(to_game_);
    }
}

std::string AutomationClient::LogTail() const {
    std::ifstream log(data_dir_ / "game.log");
    std::stringstream text;
    text << log.rdbuf();
    const std::string all = text.str();
    // Of a log of 5000 bytes this returns the bytes from 1000 on; a missing log gives an empty
    // string.
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
}

}  // namespace e2e
