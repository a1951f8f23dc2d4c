/*
 * Turns one line of JSON into a call on the running game, and the outcome into one line of JSON.
 * The constructor fills a table of named handlers; Answer parses a line, looks up its "cmd", runs
 * that handler and adds "ok" to what it returned. The helpers ahead of the class check arguments
 * and find scenes, objects and services, and they refuse by throwing AutomationError, which Answer
 * turns into an error reply. Handlers that load a scene or feed input can run engine frames
 * themselves, so game time moves on with them as well as with "step".
 */
#include "app/Automation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/AutomationError.h"
#include "data/SessionManager.h"
#include "platform/ads/Ads.h"
#include "platform/ads/DrawnAdService.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/calendar/CalendarClock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/MouseLook.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneDescription.h"
#include "platform/scene/SceneFiles.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/video/VideoPlayer.h"

namespace app {
namespace {

using nlohmann::json;

// A long step is still one command: a cap keeps a typo from hanging the interface for hours.
constexpr long long kMaxFramesPerStep = 1'000'000;
constexpr long long kDefaultDragFrames = 10;
// Each move runs a frame, so this bounds a drag to 10,002 frames, counting the press and the
// release.
constexpr long long kMaxDragFrames = 10'000;
// Far past any screen, yet small enough that a float holds it and a drag's steps stay finite.
constexpr double kMaxCoordinate = 100'000.0;
constexpr double kMaxOffset = 10'000.0;  // metres: past any level's reach

// The check has to come first: operator[] on a const json object must not be called with an absent
// key. A key that is present but null passes here and is left to the caller's type check.
const json& Require(const json& command, const char* key) {
    if (!command.contains(key)) {
        throw AutomationError(std::string("missing \"") + key + "\"");
    }
    return command[key];
}

// Checks the type alone: an empty or unknown name passes and is for the caller to deal with.
std::string RequireText(const json& command, const char* key) {
    const json& value = Require(command, key);
    if (!value.is_string()) {
        throw AutomationError(std::string("\"") + key + "\" must be a text");
    }
    return value.get<std::string>();
}

// A limit for messages: "100000", "16666.66667".
std::string Shown(double number) {
    // Ten significant digits with sign, point and exponent take at most 17 characters
    // (-1.234567891e-308), so 32 hold any double.
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", number);
    return text;
}

// A number from `min` to `max`.
double RequireNumber(const json& command, const char* key, double min, double max) {
    const json& value = Require(command, key);
    // Written as "not inside the range" so that NaN, which fails both comparisons, is refused as
    // well. Both ends are accepted.
    if (!value.is_number() || !(value.get<double>() >= min && value.get<double>() <= max)) {
        throw AutomationError(std::string("\"") + key + "\" must be a number from " + Shown(min) + " to " +
                              Shown(max) + ", got " + value.dump());
    }
    return value.get<double>();
}

// A whole number from `min` to `max` (2 and 2.0 alike), or `fallback` when the command leaves it out.
long long WholeNumber(const json& command, const char* key, long long min, long long max,
                      std::optional<long long> fallback = std::nullopt) {
    // Only an absent key takes the fallback; a value that is present but wrong is refused, not
    // replaced.
    if (fallback && !command.contains(key)) {
        return *fallback;
    }
    const json& value = Require(command, key);
    // NaN stands for "no number at all": it fails the range test below, so a wrong type and a
    // wrong size share one message.
    const double number = value.is_number() ? value.get<double>() : std::nan("");
    // Compared as doubles first, so that no huge value is ever converted to an integer.
    if (!(number >= static_cast<double>(min) && number <= static_cast<double>(max)) ||
        std::trunc(number) != number) {
        throw AutomationError(std::string("\"") + key + "\" must be a whole number from " +
                              std::to_string(min) + " to " + std::to_string(max) + ", got " + value.dump());
    }
    // An integer is read as one, without a detour through double. A value such as 10.0 is cast,
    // which loses nothing because the tests above let only whole numbers through: for 1 to 10000,
    // 2.5 fails the truncation test and 0 the range test.
    return value.is_number_integer() ? value.get<long long>() : static_cast<long long>(number);
}

// Looked up afresh on each call, because running frames can switch the scene.
platform::Scene& RunningScene(platform::Engine& engine) {
    platform::Scene* scene = engine.GetScenes().Current();
    if (scene == nullptr) {
        throw AutomationError("no scene is running");
    }
    return *scene;
}

// The path is resolved in the current scene only; the message names that scene so a client can
// tell when it asked in the wrong one.
platform::SceneObject& ObjectAt(platform::Engine& engine, const std::string& path) {
    platform::SceneObject* object = RunningScene(engine).FindByPath(path);
    if (object == nullptr) {
        throw AutomationError("no object at '" + path + "' in scene '" + engine.GetScenes().CurrentName() +
                              "'");
    }
    return *object;
}

// The name must equal the registered one exactly. If an object carries two components of one type,
// the first in component order is returned and the second cannot be reached this way.
platform::Component& ComponentOf(platform::SceneObject& object, const std::string& typeName) {
    for (const auto& component : object.GetAllComponents()) {
        if (platform::TypeRegistry::Get().NameOf(*component) == typeName) {
            return *component;
        }
    }
    throw AutomationError("no " + typeName + " on '" + object.GetPath() + "'");
}

// The visit builds the JSON from the type actually stored, so each value keeps its own JSON type
// instead of all becoming text.
json PrefsJson() {
    json prefs = json::object();
    for (const platform::PrefsEntry& entry : platform::Prefs::Get().Entries()) {
        prefs[entry.key] = std::visit([](const auto& value) { return json(value); }, entry.value);
    }
    return prefs;
}

// The pointer form of dynamic_cast gives null for another service instead of throwing
// std::bad_cast, so the refusal can be an AutomationError, which Answer catches.
platform::HeadlessAdService& HeadlessAds() {
    auto* headless = dynamic_cast<platform::HeadlessAdService*>(&platform::Ads::Get());
    if (headless == nullptr) {
        throw AutomationError("in the window a rewarded video plays on the screen: let it run or close it");
    }
    return *headless;
}

// Both services record the game's requests alike.
json AdCallsJson() {
    platform::AdService& service = platform::Ads::Get();
    if (auto* drawn = dynamic_cast<platform::DrawnAdService*>(&service)) {
        return drawn->CallsJson();
    }
    // Anything but the drawn service ends here, and HeadlessAds refuses in turn if it is not the
    // headless one either.
    return HeadlessAds().CallsJson();
}

// Turns a run without pointer input into an error reply for the commands that press or test a
// point, so they can use the result without a null check.
platform::EventSystem& Pointer() {
    platform::EventSystem* events = platform::EventSystem::Current();
    if (events == nullptr) {
        throw AutomationError("no pointer input in this run");
    }
    return *events;
}

platform::Vec2 RequirePoint(const json& command, const char* key) {
    const json& value = Require(command, key);
    const auto isCoordinate = [](const json& coordinate) {
        return coordinate.is_number() && std::abs(coordinate.get<double>()) <= kMaxCoordinate;
    };
    // The order matters: the array and its size are settled before elements 0 and 1 are read, and
    // their range before they are narrowed to float. [5, 7, 0] is refused for its size, ["5", 7]
    // for its type.
    if (!value.is_array() || value.size() != 2 || !isCoordinate(value[0]) || !isCoordinate(value[1])) {
        throw AutomationError(std::string("\"") + key + "\" must be [x, y] in screen pixels, each from " +
                              Shown(-kMaxCoordinate) + " to " + Shown(kMaxCoordinate) + ", got " +
                              value.dump());
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

// `project`'s optional point beside the object: [x, y, z] in world metres, each within the world's reach.
platform::Vec3 OptionalOffset(const json& command) {
    const auto found = command.find("offset");
    // Leaving the offset out is fine, but one that is given must be right in full: null or two
    // numbers is refused, not taken as none.
    if (found == command.end()) {
        return {};
    }
    const auto isMetres = [](const json& metres) {
        return metres.is_number() && std::abs(metres.get<double>()) <= kMaxOffset;
    };
    const json& value = *found;
    if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), isMetres)) {
        throw AutomationError("\"offset\" must be [x, y, z] in world metres, each from " +
                              Shown(-kMaxOffset) + " to " + Shown(kMaxOffset) + ", got " + value.dump());
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// The centre of the element at `path`, after checking that a press there would reach it.
platform::Vec2 TargetPoint(platform::Engine& engine, const std::string& path) {
    platform::SceneObject& object = ObjectAt(engine, path);
    const auto* rect = object.GetComponent<platform::RectTransform>();
    if (rect == nullptr) {
        throw AutomationError("'" + path + "' is no UI element (it has no RectTransform)");
    }
    // Checked before the pointer test, so a hidden element is reported as hidden and not as
    // covered by something else.
    if (!object.IsActiveInHierarchy()) {
        throw AutomationError("'" + path + "' is not showing (it or a parent is inactive)");
    }
    const platform::Vec2 centre = rect->GetScreenRect().Center();
    platform::SceneObject* top = Pointer().TopMostAt(centre);
    // The hit may be a child: a label drawn over its button counts as the button. Refused are an
    // element from elsewhere lying over the centre, and no hit at all. Only the centre is tested,
    // so a partly covered element passes while its middle is free.
    if (top == nullptr || !top->GetTransform().IsChildOf(object.GetTransform())) {
        throw AutomationError(
            "'" + path + "' does not get the pointer at its centre: " +
            (top != nullptr ? "'" + top->GetPath() + "' is on top" : std::string("nothing is")));
    }
    return centre;
}

// Where a drag on `path` starts: anywhere on the look area for the look (the object carrying the look
// component), which covers the screen under the HUD; else it must start on the element itself.
void CheckDragStart(platform::Engine& engine, const std::string& path, const platform::Vec2& from) {
    platform::SceneObject& object = ObjectAt(engine, path);
    if (object.GetComponent<platform::MouseLook>() == nullptr) {
        TargetPoint(engine, path);
        return;
    }
    // For the look area the start point itself is tested, not the centre, since controls may lie
    // over some parts of it and not over others.
    const platform::SceneObject* top = Pointer().TopMostAt(from);
    if (top == nullptr) {
        throw AutomationError("a drag from that point reaches no look area: nothing is there");
    }
    // The look area takes the pointer itself; a control's part (a slider's track) hands it to its control.
    if (top->GetComponent<platform::Selectable>() != nullptr ||
        top->GetComponent<platform::PointerHandler>() == nullptr) {
        throw AutomationError("a drag from that point would reach '" + top->GetPath() +
                              "', not the look area");
    }
}

// Three plain numbers in braces become a JSON array; nlohmann::json makes an object only of pairs
// that begin with a text.
json VectorJson(const platform::Vec3& v) {
    return {v.x, v.y, v.z};
}

// What a player's eye meets first on the way from the camera to `point`: the object of the nearest solid
// collider on that line, or none when the line is clear.
json FirstInSight(const platform::Camera& camera, const platform::Vec3& point) {
    // Linecast fills this, and it is read only after a collision was reported, which the order of
    // the tests ensures. The line ends at the point, so nothing behind the target counts, and
    // triggers are passed over. A clear line becomes a JSON null.
    platform::RaycastHit hit;
    if (!platform::Physics::Linecast(camera.GetTransform().GetPosition(), point,
                                     platform::Physics::kAllLayers, &hit, platform::QueryTriggers::Ignore) ||
        !hit.object) {
        return nullptr;
    }
    return hit.object->GetPath();
}

platform::Camera& MainCamera() {
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        throw AutomationError("no camera is on in this scene");
    }
    return *camera;
}

// A touch while the splash video plays cancels it and reaches nothing else, as on the screen.
bool TouchCancelsVideo() {
    // The null test comes first, so Touch is called only when there is a current video; its result
    // tells the caller whether the touch was used up.
    platform::VideoPlayer* video = platform::VideoPlayer::Current();
    return video != nullptr && video->Touch();
}

}  // namespace

// The handlers capture `this`, so the object must stay at its address for as long as its command
// table is in use.
Automation::Automation(platform::Engine& engine) : engine_(engine) {
    DefineSceneCommands();
    DefineInspectionCommands();
    DefineServiceCommands();
    DefinePointerCommands();
    DefineInputCommands();
    DefineAimCommands();
    Define("quit", [this](const json&) {
        // Only sets a flag, so this command still gets its reply; Run sees the flag before it
        // reads another line. Code that calls Answer directly has to ask IsQuitRequested itself.
        quit_ = true;
        return json::object();
    });
}

// Assigning through operator[] is what lets a later definition win; an insert would keep the old
// handler.
void Automation::Define(std::string name, Handler handler) {
    commands_[std::move(name)] = std::move(handler);
}

void Automation::DefineSceneCommands() {
    Define("load", [this](const json& command) {
        const std::string name = RequireText(command, "scene");
        platform::SceneManager& scenes = engine_.GetScenes();
        // A suspended engine switches no scene, so the load would be refused for a reason of its own.
        if (engine_.IsSuspended()) {
            throw AutomationError("scene '" + name +
                                  "' cannot load while the splash video plays; step past its end first");
        }
        // Success here means only that the request was taken. Whether the scene really started is
        // known after the frame below, which also moves the game on by one frame.
        if (!scenes.Load(name)) {
            throw AutomationError("no scene named '" + name + "': " + platform::SceneFiles::Listing());
        }
        // The switch happens at the end of a frame; the answer comes once it has.
        engine_.StepFrames(1);
        // The current name is the proof: after a failed switch the former scene is still running,
        // and the error gives the recorded reason, if there is one, and the scene the game stayed
        // in.
        if (scenes.CurrentName() != name) {
            const std::optional<platform::SceneLoadFailure>& failure = scenes.LastFailure();
            throw AutomationError("scene '" + name + "' cannot load: " +
                                  (failure ? failure->reason : std::string("it did not start")) +
                                  "; staying in '" + scenes.CurrentName() + "'");
        }
        return json{{"scene", name}};
    });
    Define("step", [this](const json& command) {
        // Equal results mean that both keys are there or neither is; exactly one must be given.
        if (command.contains("frames") == command.contains("seconds")) {
            throw AutomationError("give one of \"frames\" and \"seconds\"");
        }
        const double frameStep = engine_.GetFrameStep();
        long long frames = 0;
        if (command.contains("frames")) {
            frames = WholeNumber(command, "frames", 0, kMaxFramesPerStep);
        } else {
            // The limit in seconds is the frame cap times the length of a frame: with frames of
            // 0.02 seconds it is 20000.
            const double seconds =
                RequireNumber(command, "seconds", 0.0, static_cast<double>(kMaxFramesPerStep) * frameStep);
            // Rounds up so that the time asked for is covered: with frames of 0.02 seconds, 0.05
            // seconds gives ceil(2.4999), 3 frames. The 1e-4 absorbs division error, so 0.1
            // seconds stays at 5 frames even if the quotient lands a hair above 5. Zero seconds
            // gives ceil(-0.0001), which is 0.
            frames =
                std::min(kMaxFramesPerStep, static_cast<long long>(std::ceil(seconds / frameStep - 1e-4)));
        }
        // The cast to int cannot overflow, as both branches leave the count between 0 and
        // 1,000,000. The reply repeats the count, which shows a client how its seconds were
        // converted.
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
        // With both keys given the component wins and "name" is ignored; with neither, the error
        // asks for "name".
        const bool byComponent = command.contains("component");
        const std::string wanted = RequireText(command, byComponent ? "component" : "name");
        for (const platform::SceneObject* object : RunningScene(engine_).AllObjects()) {
            bool match = !byComponent && object->GetName() == wanted;
            for (const auto& component : object->GetAllComponents()) {
                // The flag gathers over the components, so an object with two matching ones is
                // still listed once.
                match |= byComponent && platform::TypeRegistry::Get().NameOf(*component) == wanted;
            }
            if (match) {
                paths.push_back(object->GetPath());
            }
        }
        // No match is an empty list in a successful reply, so a client can use "find" to check
        // that something is absent.
        return json{{"paths", paths}};
    });
    Define("get", [this](const json& command) {
        platform::SceneObject& object = ObjectAt(engine_, RequireText(command, "path"));
        // The answer narrows with each key: the path alone describes the whole object, a component
        // just that component, and a field its single value. A "field" without a "component" is
        // not looked at.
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
        // Needed before the lookup below: `fields` is const, and reading an absent key from it is
        // not allowed.
        if (!fields.contains(field)) {
            throw AutomationError(platform::TypeRegistry::Get().NameOf(component) + " has no field '" +
                                  field + "'");
        }
        return json{{"value", fields[field]}};
    });
}

void Automation::DefineServiceCommands() {
    Define("prefs", [](const json&) { return json{{"prefs", PrefsJson()}}; });
    Define("session", [](const json&) {
        // "loadingSceneIndex" carries what SceneName makes of the index, not the number itself;
        // the other entries are the session's fields as they stand.
        const SessionManager& session = SessionManager::Get();
        return json{
            {"isFirstLaunch", session.isFirstLaunch},
            {"screenNo", session.screenNo},
            {"currentLevelNumber", session.currentLevelNumber},
            {"currentSelectedGunIndex", session.currentSelectedGunIndex},
            {"totalLevels", session.totalLevels},
            {"loadingSceneIndex", SingleSceneTemplate::Constants::SceneName(session.loadingSceneIndex)},
            {"LEVEL_END", session.LEVEL_END}};
    });
    Define("ads", [](const json&) {
        // Starts as an array and not as a null, so with no calls the reply holds [] and a client
        // can loop over it either way.
        json services = json::array();
        for (const platform::GameServiceCall& call : platform::GameServices::Calls()) {
            services.push_back({{"hook", call.hook}, {"arguments", call.arguments}});
        }
        return json{{"calls", AdCallsJson()},
                    {"services", services},
                    {"opened", platform::Browser::OpenedAddresses()}};
    });
    Define("reward", [](const json&) {
        // Needs the headless service, as HeadlessAds throws for any other. With no video pending
        // this is an error and not a silent success, so a script notices that the game never asked
        // for one.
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
        std::string problem;
        const auto parsed = platform::CalendarClock::ParseIso(now, problem);
        // The clock is set only after the text has parsed, so a refused command leaves it as it
        // was. The reply repeats the text as given.
        if (!parsed) {
            throw AutomationError("\"now\" must be an ISO time such as 2026-12-24T09:30:00, got '" + now +
                                  "': " + problem);
        }
        platform::CalendarClock::Set(*parsed);
        return json{{"now", now}};
    });
}

void Automation::DeliverInput() {
    engine_.StepFrames(1);
}

void Automation::DefinePointerCommands() {
    // Where a press would reach the element, for drivers that deliver input of their own (real window
    // events): screen pixels, origin at the bottom-left.
    Define("point", [this](const json& command) {
        const platform::Vec2 point = TargetPoint(engine_, RequireText(command, "path"));
        return json{{"point", {point.x, point.y}}};
    });
    Define("click", [this](const json& command) {
        // Comes before the path is read: during the video a click is a touch on the video, even if
        // its path is missing or names a hidden element. This way out runs no frame.
        if (TouchCancelsVideo()) {
            return json{{"video", "cancelled"}};
        }
        const platform::Vec2 point = TargetPoint(engine_, RequireText(command, "path"));
        // Down and up are both sent ahead of the single frame and at the same point, so the game
        // meets a whole click in that frame.
        Pointer().PointerDown(platform::PointerEvent::kMouse, point);
        Pointer().PointerUp(platform::PointerEvent::kMouse, point);
        DeliverInput();
        return json::object();
    });
    Define("press", [this](const json& command) {
        if (TouchCancelsVideo()) {
            return json{{"video", "cancelled"}};
        }
        // TargetPoint runs before PointerDown is entered, so a refusal leaves the pointer
        // untouched. Nothing here lifts the pointer again: a "release" has to follow.
        Pointer().PointerDown(platform::PointerEvent::kMouse,
                              TargetPoint(engine_, RequireText(command, "path")));
        DeliverInput();
        return json::object();
    });
    Define("release", [this](const json& command) {
        platform::SceneObject& object = ObjectAt(engine_, RequireText(command, "path"));
        const auto* rect = object.GetComponent<platform::RectTransform>();
        if (rect == nullptr) {
            throw AutomationError("'" + object.GetPath() + "' is no UI element (it has no RectTransform)");
        }
        // Unlike "press", this does not ask whether the element is active or on top: the press
        // itself may have hidden or covered it, and the pointer must still come up.
        Pointer().PointerUp(platform::PointerEvent::kMouse, rect->GetScreenRect().Center());
        DeliverInput();
        return json::object();
    });
    Define("drag", [this](const json& command) {
        // The points, the frame count and the start are all checked before the press, so a refused
        // drag cannot leave the pointer held down.
        const platform::Vec2 from = RequirePoint(command, "from");
        const platform::Vec2 to = RequirePoint(command, "to");
        const int frames =
            static_cast<int>(WholeNumber(command, "frames", 1, kMaxDragFrames, kDefaultDragFrames));
        CheckDragStart(engine_, RequireText(command, "path"), from);
        // One move a frame, as a finger does, so per-frame readers of the drag see it happen.
        Pointer().PointerDown(platform::PointerEvent::kMouse, from);
        DeliverInput();
        for (int i = 1; i <= frames; ++i) {
            // Reaches exactly 1 on the last move, so the pointer is at the end point before it is
            // lifted. From x = 0 to x = 100 in 4 frames the moves go to 25, 50, 75 and 100.
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Pointer().PointerMove(platform::PointerEvent::kMouse, from + (to - from) * t);
            DeliverInput();
        }
        Pointer().PointerUp(platform::PointerEvent::kMouse, to);
        DeliverInput();
        // The press and the release take a frame each, so the default 10 moves cost 12 frames.
        return json{{"frames", frames + 2}};
    });
    Define("slider", [this](const json& command) {
        platform::SceneObject& object = ObjectAt(engine_, RequireText(command, "path"));
        auto* slider = object.GetComponent<platform::Slider>();
        if (slider == nullptr) {
            throw AutomationError("no Slider on '" + object.GetPath() + "'");
        }
        if (!slider->IsActiveAndEnabled()) {
            throw AutomationError("the slider '" + object.GetPath() + "' is not showing");
        }
        // The limits are sorted because RequireNumber would accept nothing if the lower one were
        // above the upper. A slider that runs from 10 down to 0 still takes 0 to 10.
        const double low = std::min(slider->GetMinValue(), slider->GetMaxValue());
        const double high = std::max(slider->GetMinValue(), slider->GetMaxValue());
        // Sets the value directly, without the pointer and without running a frame. The reply
        // reads the slider again, so it shows what the slider holds and not what was asked for.
        slider->SetValue(static_cast<float>(RequireNumber(command, "value", low, high)));
        return json{{"value", slider->GetValue()}};
    });
}

void Automation::DefineInputCommands() {
    Define("key", [this](const json& command) {
        platform::InputSystem* input = platform::InputSystem::Current();
        if (input == nullptr) {
            throw AutomationError("no keyboard input in this run");
        }
        const std::string name = RequireText(command, "name");
        const std::string state = RequireText(command, "state");
        // The call below treats everything but "up" as a press, so a misspelt state has to be
        // stopped here, before a key is touched.
        if (state != "down" && state != "up" && state != "tap") {
            throw AutomationError("\"state\" must be \"down\", \"up\" or \"tap\" (down and up in one frame)");
        }
        // A logical button is pressed through the first key bound to it; a physical key name works too.
        const auto& buttons = platform::InputBindings::LoadContent().buttons;
        const auto bound = buttons.find(name);
        // The emptiness test guards front(), which must not be called on an empty list; such a
        // name is then tried as a key. Of a button bound to two keys only the first is pressed.
        const std::string key =
            bound != buttons.end() && !bound->second.empty() ? bound->second.front() : name;
        const bool accepted = state == "up" ? input->KeyUp(key) : input->KeyDown(key);
        // The up follows the down at once and the frame runs only afterwards, so both fall in the
        // same frame. A key that was refused gets no up.
        if (accepted && state == "tap") {
            input->KeyUp(key);
        }
        if (!accepted) {
            throw AutomationError("'" + name + "' is neither a logical button nor a key");
        }
        DeliverInput();
        // Names the key that was really sent, which differs from the name asked for when that was
        // a logical button.
        return json{{"key", key}};
    });
}

void Automation::DefineAimCommands() {
    Define("camera", [](const json&) {
        const platform::Camera& camera = MainCamera();
        const platform::Transform& transform = camera.GetTransform();
        return json{{"position", VectorJson(transform.GetPosition())},
                    {"forward", VectorJson(transform.Forward())},
                    {"fieldOfView", camera.fieldOfView}};
    });
    // Where the object's position shows in the main camera's picture, for aiming by dragging, and what the
    // eye meets first on the way there (the object itself, something in front of it, or nothing).
    Define("project", [this](const json& command) {
        const platform::SceneObject& object = ObjectAt(engine_, RequireText(command, "path"));
        const platform::Camera& camera = MainCamera();
        const platform::Vec2 screen = platform::Screen::Size();
        // The offset is added along the world's axes and does not turn with the object: [0, 1.5,
        // 0] moves the point 1.5 metres along world y whichever way the object faces.
        const platform::Vec3 world = object.GetTransform().GetPosition() + OptionalOffset(command);
        const platform::Vec3 point = camera.WorldToScreenPoint(world, screen);
        // A point behind the camera can still come out with x and y inside the picture, so the
        // depth must be positive before it may count as on screen.
        const bool inFront = point.z > 0.0f;
        // Read as left, bottom, width and height, with the edges counted as inside. In a picture
        // of 800 by 600 at the origin, (400, 700) is in front of the camera yet not on screen.
        const platform::Vec4 view = camera.GetPixelRect(screen);
        const bool onScreen = inFront && point.x >= view.x && point.x <= view.x + view.z &&
                              point.y >= view.y && point.y <= view.y + view.w;
        return json{{"point", {point.x, point.y}},
                    {"width", view.z},
                    {"height", view.w},
                    {"inFront", inFront},
                    {"onScreen", onScreen},
                    {"firstInSight", FirstInSight(camera, world)}};
    });
}

std::string Automation::Answer(const std::string& line) {
    json reply;
    try {
        // Every line gets its answer, so that a client that waits for one after each line never hangs.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            throw AutomationError("an empty line: a command is a JSON object such as {\"cmd\":\"scene\"}");
        }
        const json command = json::parse(line);
        // A bare number or an array is valid JSON and gets past the parser, but the argument
        // helpers look keys up in an object.
        if (!command.is_object()) {
            throw AutomationError("a command is a JSON object such as {\"cmd\":\"scene\"}");
        }
        const std::string name = RequireText(command, "cmd");
        const auto handler = commands_.find(name);
        if (handler == commands_.end()) {
            throw AutomationError("unknown command '" + name + "'");
        }
        // A handler has to return a JSON object: on an array or a text the next line throws, and
        // the client would read an error although the command has run. A null is turned into an
        // object.
        reply = handler->second(command);
        reply["ok"] = true;
    } catch (const json::exception& error) {
        // Also catches JSON errors raised inside a handler, so this wording does not always mean
        // that the line was malformed.
        reply = {{"ok", false}, {"error", std::string("bad JSON: ") + error.what()}};
    } catch (const AutomationError& error) {
        reply = {{"ok", false}, {"error", error.what()}};
    }
    // The -1 keeps the reply on one line, with line breaks inside texts escaped. Invalid UTF-8 is
    // swapped for the replacement character and does not throw, which matters because this call
    // stands outside the try block.
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

int Automation::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The flag is tested before the read, so after "quit" no further line is waited for.
    while (!quit_ && std::getline(in, line)) {
        // Flushed each time, since a client that waits for its answer would otherwise wait on text
        // still in the buffer.
        out << Answer(line) << '\n' << std::flush;
    }
    return 0;
}

}  // namespace app
