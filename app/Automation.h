// The automation interface: one JSON command per input line, one JSON answer per output line.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
class Engine;
}

namespace app {

// Every answer is {"ok": true, ...result} or {"ok": false, "error": text}. A bad line, an unknown command or
// a bad argument is an error answer; nothing here may end the process but "quit" and the end of the input.
class Automation {
public:
    explicit Automation(platform::Engine& engine);

    // Answers lines from `in` until "quit" or the end of the input; returns the process exit status.
    int Run(std::istream& in, std::ostream& out);
    // One command line in, its answer out (no trailing newline).
    std::string Answer(const std::string& line);
    bool IsQuitRequested() const { return quit_; }

    using Handler = std::function<nlohmann::json(const nlohmann::json& command)>;
    // Adds a command (or replaces one): the desktop adds those that need its window. A handler reports a bad
    // argument by throwing AutomationError.
    void Define(std::string name, Handler handler);

private:
    void DefineSceneCommands();
    void DefineInspectionCommands();
    void DefineServiceCommands();
    void DefinePointerCommands();
    void DefineInputCommands();
    void DefineAimCommands();
    // Pointer input reaches the game at the start of a frame: the pointer commands run that frame.
    void DeliverInput();

    platform::Engine& engine_;
    std::map<std::string, Handler, std::less<>> commands_;
    bool quit_ = false;
};

}  // namespace app
