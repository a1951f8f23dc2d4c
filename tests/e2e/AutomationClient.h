// Drives a real `sniper --automation` process through its standard input and output, headless or in a window.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/render/gl/PngFile.h"

namespace e2e {

// A new empty folder under the temporary directory, named `prefix` and a unique suffix.
std::filesystem::path FreshFolder(const std::string& prefix);

// Polls `condition` every tenth of a second of real time, up to `limit`: a windowed game runs on its own
// between commands. True once the condition held.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// One game process per client. Commands go in as JSON lines; each answer is read back as JSON. The game's
// log (its standard error) goes to a file in the data folder, kept for failure messages.
class AutomationClient {
public:
    enum class Mode { Headless, Windowed };

    // Starts the game with a fresh data folder of its own (or `dataDir`, reused across restarts). Windowed,
    // the game runs in real time between commands and needs a display.
    explicit AutomationClient(std::filesystem::path dataDir = {},
                              std::vector<std::string> extraArguments = {}, Mode mode = Mode::Headless);
    ~AutomationClient();
    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    // Sends one command and returns the answer; a broken pipe or an unreadable answer gives {"ok": false}.
    nlohmann::json Send(const nlohmann::json& command);
    // Send for a line as it is, JSON or not (without its line ending).
    nlohmann::json SendLine(const std::string& line);
    // Send, and fail the test (ADD_FAILURE with the answer and the log's tail) unless the answer is ok.
    nlohmann::json Ok(const nlohmann::json& command);
    // Steps `seconds` of frames; then the scene's name.
    std::string StepAndScene(double seconds);
    // Where the game's screen pixel (x, y) (from the bottom-left of its picture) is on the desktop (from its
    // top-left corner), for real pointer input; the window must be open.
    std::pair<int, int> DesktopPoint(double x, double y);
    // A picture of the window as it stands, saved to `file` and read back; empty (and a failure) when it
    // cannot be had.
    platform::PngImage Screenshot(const std::filesystem::path& file);
    // Quits the game and waits for it; the exit status.
    int Quit();
    // Kills the game with SIGKILL, as a crash or the system would, and waits for it; true when the signal
    // ended it.
    bool Kill();
    // Writes `command` without waiting for its answer, so a kill can land while the game works on it.
    void SendWithoutAnswer(const nlohmann::json& command);

    const std::filesystem::path& DataDir() const { return data_dir_; }
    std::string LogTail() const;

private:
    std::filesystem::path data_dir_;
    bool owns_data_dir_ = false;
    pid_t child_ = -1;
    FILE* to_game_ = nullptr;
    FILE* from_game_ = nullptr;
};

}  // namespace e2e
