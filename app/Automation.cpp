#include "app/Automation.h"

#include <cmath>
#include <iostream>

#include "app/AutomationError.h"
#include "platform/ads/Ads.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/calendar/CalendarClock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneDescription.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"
#include "platform/store/Prefs.h"

namespace app {
namespace {

using nlohmann::json;

// A long step is still one command: a cap keeps a typo from hanging the interface for hours.
constexpr long long kMaxFramesPerStep = 1'000'000;

const json& Require(const json& command, const char* key) {
    if (!command.contains(key)) {
        throw AutomationError(std::string("missing \"") + key + "\"");
    }
    return command[key];
}

std::string RequireText(const json& command, const char* key) {
    const json& value = Require(command, key);
    if (!value.is_string()) {
        throw AutomationError(std::string("\"") + key + "\" must be a text");
    }
    return value.get<std::string>();
}

double RequireNumber(const json& command, const char* key) {
    const json& value = Require(command, key);
    if (!value.is_number()) {
        throw AutomationError(std::string("\"") + key + "\" must be a number");
    }
    return value.get<double>();
}

platform::Scene& RunningScene(platform::Engine& engine) {
    platform::Scene* scene = engine.GetScenes().Current();
    if (scene == nullptr) {
        throw AutomationError("no scene is running");
    }
    return *scene;
}

platform::SceneObject& ObjectAt(platform::Engine& engine, const std::string& path) {
    platform::SceneObject* object = RunningScene(engine).FindByPath(path);
    if (object == nullptr) {
        throw AutomationError("no object at '" + path + "' in scene '" + engine.GetScenes().CurrentName() +
                              "'");
    }
    return *object;
}

platform::Component& ComponentOf(platform::SceneObject& object, const std::string& typeName) {
    for (const auto& component : object.GetAllComponents()) {
        if (platform::TypeRegistry::Get().NameOf(*component) == typeName) {
            return *component;
        }
    }
    throw AutomationError("no " + typeName + " on '" + object.GetPath() + "'");
}

json PrefsJson() {
    json prefs = json::object();
    for (const platform::PrefsEntry& entry : platform::Prefs::Get().Entries()) {
        prefs[entry.key] = std::visit([](const auto& value) { return json(value); }, entry.value);
    }
    return prefs;
}

platform::HeadlessAdService& HeadlessAds() {
    auto* headless = dynamic_cast<platform::HeadlessAdService*>(&platform::Ads::Get());
    if (headless == nullptr) {
        throw AutomationError("the advertising service is not the headless one");
    }
    return *headless;
}

}  // namespace

Automation::Automation(platform::Engine& engine) : engine_(engine) {
    DefineSceneCommands();
    DefineInspectionCommands();
    DefineServiceCommands();
    Define("quit", [this](const json&) {
        quit_ = true;
        return json::object();
    });
}

void Automation::Define(std::string name, Handler handler) {
    commands_[std::move(name)] = std::move(handler);
}

void Automation::DefineSceneCommands() {
    Define("load", [this](const json& command) {
        const std::string name = RequireText(command, "scene");
        if (!engine_.GetScenes().Load(name)) {
            throw AutomationError("no scene named '" + name + "'");
        }
        // The switch happens at the end of a frame; the answer comes once it has.
        engine_.StepFrames(1);
        if (engine_.GetScenes().CurrentName() != name) {
            throw AutomationError("scene '" + name + "' failed to load; staying in '" +
                                  engine_.GetScenes().CurrentName() + "'");
        }
        return json{{"scene", name}};
    });
    Define("step", [this](const json& command) {
        long long frames = 0;
        if (command.contains("frames")) {
            const json& value = command["frames"];
            if (!value.is_number_integer() || value.get<long long>() < 0) {
                throw AutomationError("\"frames\" must be a whole number of 0 or more");
            }
            frames = value.get<long long>();
        } else {
            const double seconds = RequireNumber(command, "seconds");
            if (!(seconds >= 0.0)) {
                throw AutomationError("\"seconds\" must be 0 or more");
            }
            frames = static_cast<long long>(std::ceil(seconds / engine_.GetFrameStep() - 1e-4));
        }
        if (frames > kMaxFramesPerStep) {
            throw AutomationError("at most " + std::to_string(kMaxFramesPerStep) + " frames per step");
        }
        engine_.StepFrames(static_cast<int>(frames));
        return json{{"frames", frames}, {"time", engine_.GetClock().GameTime()}};
    });
    Define("scene", [this](const json&) { return json{{"scene", engine_.GetScenes().CurrentName()}}; });
}

void Automation::DefineInspectionCommands() {
    Define("tree", [this](const json&) {
        return json{{"objects", platform::DescribeTree(RunningScene(engine_))}};
    });
    Define("find", [this](const json& command) {
        json paths = json::array();
        const bool byComponent = command.contains("component");
        const std::string wanted = RequireText(command, byComponent ? "component" : "name");
        for (const platform::SceneObject* object : RunningScene(engine_).AllObjects()) {
            bool match = !byComponent && object->GetName() == wanted;
            for (const auto& component : object->GetAllComponents()) {
                match |= byComponent && platform::TypeRegistry::Get().NameOf(*component) == wanted;
            }
            if (match) {
                paths.push_back(object->GetPath());
            }
        }
        return json{{"paths", paths}};
    });
    Define("get", [this](const json& command) {
        platform::SceneObject& object = ObjectAt(engine_, RequireText(command, "path"));
        if (!command.contains("component")) {
            return platform::DescribeObject(object);
        }
        const platform::Component& component = ComponentOf(object, RequireText(command, "component"));
        json description = platform::DescribeComponent(component);
        if (!command.contains("field")) {
            return description;
        }
        const std::string field = RequireText(command, "field");
        const json& fields = description["fields"];
        if (!fields.contains(field)) {
            throw AutomationError(platform::TypeRegistry::Get().NameOf(component) + " has no field '" +
                                  field + "'");
        }
        return json{{"value", fields[field]}};
    });
}

void Automation::DefineServiceCommands() {
    Define("prefs", [](const json&) { return json{{"prefs", PrefsJson()}}; });
    Define("ads", [](const json&) {
        json services = json::array();
        for (const platform::GameServiceCall& call : platform::GameServices::Calls()) {
            services.push_back({{"hook", call.hook}, {"arguments", call.arguments}});
        }
        return json{{"calls", HeadlessAds().CallsJson()},
                    {"services", services},
                    {"opened", platform::Browser::OpenedAddresses()}};
    });
    Define("reward", [](const json&) {
        if (!HeadlessAds().CompletePendingRewardedVideo()) {
            throw AutomationError("no rewarded video is showing");
        }
        return json::object();
    });
    Define("log", [](const json&) {
        json lines = json::array();
        for (const platform::LogLine& line : platform::Log::TakeNew()) {
            lines.push_back(line.text);
        }
        return json{{"lines", lines}};
    });
    Define("clock", [](const json& command) {
        const std::string now = RequireText(command, "now");
        const auto parsed = platform::CalendarClock::ParseIso(now);
        if (!parsed) {
            throw AutomationError("\"now\" must be an ISO time such as 2026-12-24T09:30:00, got '" + now +
                                  "'");
        }
        platform::CalendarClock::Set(*parsed);
        return json{{"now", now}};
    });
}

std::string Automation::Answer(const std::string& line) {
    json reply;
    try {
        const json command = json::parse(line);
        if (!command.is_object()) {
            throw AutomationError("a command is a JSON object such as {\"cmd\":\"scene\"}");
        }
        const std::string name = RequireText(command, "cmd");
        const auto handler = commands_.find(name);
        if (handler == commands_.end()) {
            throw AutomationError("unknown command '" + name + "'");
        }
        reply = handler->second(command);
        reply["ok"] = true;
    } catch (const json::exception& error) {
        reply = {{"ok", false}, {"error", std::string("bad JSON: ") + error.what()}};
    } catch (const AutomationError& error) {
        reply = {{"ok", false}, {"error", error.what()}};
    }
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

int Automation::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        out << Answer(line) << '\n' << std::flush;
    }
    return 0;
}

}  // namespace app
