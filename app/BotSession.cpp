/*
 * Plays a list of levels with the player bot and turns the result into an exit status. PlayAll is
 * the one loop, and the two ways to run differ in the BotLink they give it. Headless, a command
 * goes straight to an Automation on the same thread and a wait is a step command; in the window
 * the bot's thread asks through a channel while the calling thread runs the desktop, and a wait is
 * a real sleep. Both pass the game's answers through Checked, which throws BotError on a refusal.
 */
#include "app/BotSession.h"

#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

#include "app/Automation.h"
#include "app/AutomationChannel.h"
#include "app/Commands.h"
#include "app/PlayerBot.h"

namespace app {
namespace {

using nlohmann::json;

json Checked(const std::string& answer) {
    json reply = json::parse(answer);
    if (!reply.value("ok", false)) {
        throw BotError(reply.value("error", std::string("the game refused a command")));
    }
    return reply;
}

// `isOpen` tells whether the game still runs: a window closed by its user ends the run early.
int PlayAll(const BotLink& link, const std::vector<int>& levels, std::ostream& out,
            const std::function<bool()>& isOpen) {
    PlayerBot bot(link);
    std::size_t won = 0;
    std::size_t played = 0;
    // isOpen is asked between levels, so a level begun before the closing still counts as played:
    // of three, closed during the second, one is reported as not played.
    for (; played < levels.size() && isOpen(); ++played) {
        const LevelOutcome outcome = bot.Play(levels[played]);
        out << PlayerBot::Line(outcome) << std::endl;
        won += outcome.won ? 1 : 0;
    }
    if (played < levels.size()) {
        out << "the game closed: " << levels.size() - played << " level"
            << (levels.size() - played == 1 ? "" : "s") << " not played" << std::endl;
    }
    out << "won " << won << " of " << levels.size() << " level" << (levels.size() == 1 ? "" : "s")
        << std::endl;
    // Measured against the whole list, so a run cut short fails even when each level it reached
    // was won.
    return won == levels.size() ? kExitSuccess : kExitFailure;
}

int RunHeadless(const GameOptions& options, const std::vector<int>& levels, std::ostream& out,
                std::ostream& err) {
    GameHost host(options);
    if (!host.StartFailure().empty()) {
        err << "sniper: " << host.StartFailure() << '\n';
        return kExitFailure;
    }
    Automation automation(host.GetEngine());
    const BotLink link{
        [&automation](const json& command) { return Checked(automation.Answer(command.dump())); },
        [&automation](double seconds) {
            Checked(automation.Answer(json{{"cmd", "step"}, {"seconds", seconds}}.dump()));
        }};
    return PlayAll(link, levels, out, [] { return true; });
}

// The bot plays on a thread of its own while the window draws in real time: its waits let the game run.
int RunWindowed(const GameOptions& options, const std::vector<int>& levels, DesktopOptions desktop,
                std::ostream& out, std::ostream& err) {
    AutomationChannel channel;
    desktop.channel = &channel;
    int botStatus = kExitFailure;
    std::thread bot([&] {
        const BotLink link{
            [&channel](const json& command) { return Checked(channel.Ask(command.dump())); },
            [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
        botStatus = PlayAll(link, levels, out, [&channel] { return !channel.IsAbandoned(); });
        channel.Finish();
    });
    const int gameStatus = RunDesktop(options, desktop, out, err);
    channel.Abandon();  // a window closed early leaves the bot nothing to play on
    // The thread uses channel and writes botStatus, both locals here, so it must end before the
    // status is read and the function returns.
    bot.join();
    return gameStatus != kExitSuccess ? gameStatus : botStatus;
}

}  // namespace

int RunBot(const GameOptions& options, const std::vector<int>& levels, const DesktopOptions* window,
           std::ostream& out, std::ostream& err) {
    return window != nullptr ? RunWindowed(options, levels, *window, out, err)
                             : RunHeadless(options, levels, out, err);
}

}  // namespace app
