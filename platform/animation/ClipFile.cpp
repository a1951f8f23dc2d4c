/*
 * Turns the JSON text of an animation clip into an AnimationClip, or into null and one logged
 * error. Load reads the file into memory and hands it to Parse, which checks the nesting, parses
 * the JSON and passes the tree to Build. Build runs one small reader per part of the format; each
 * checks the JSON type before converting, writes to an out parameter and returns false on failure.
 * The error text travels back up through the readers, and Parse logs it once through Refuse.
 */
#include "platform/animation/ClipFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Every reader below stops at the first problem and leaves it in `error`, prefixed with where in the file
// it was found ("curves[1].keys[0]").
bool Fail(std::string& error, const std::string& where, const std::string& reason) {
    // The fixed false result lets a reader end with "return ok || Fail(...)", so the message is
    // built only when the check has failed.
    error = where + ": " + reason;
    return false;
}

std::string Seconds(float seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

std::string Index(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// Null means the key is absent; a key whose value is JSON null still gives a pointer. The pointer
// leads into `object`, so it is good only while that tree lives.
const Json* Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

// Refuses a misspelt key such as "lenght" instead of ignoring it, which would otherwise let the
// clip load with a default in place of the value written. The message lists the accepted keys.
bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where,
              std::string& error) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            std::string list;
            for (std::string_view name : known) {
                list += (list.empty() ? "" : ", ") + std::string(name);
            }
            return Fail(error, where, "unknown key \"" + key + "\" (a clip file knows " + list + ")");
        }
    }
    return true;
}

bool ReadNumber(const Json& v, const std::string& where, float& out, std::string& error) {
    if (!v.is_number()) {
        return Fail(error, where, "expects a number, got " + detail::JsonKind(v));
    }
    out = v.get<float>();
    // JSON numbers are held as doubles, so a value like 1e39 parses well but does not fit a float
    // and turns infinite; it is refused here before it can reach a key or a length.
    return std::isfinite(out) || Fail(error, where, "the number is out of range");
}

bool ReadTime(const Json& v, const std::string& where, float& out, std::string& error) {
    if (!ReadNumber(v, where, out, error)) {
        return false;
    }
    return out >= 0.0f || Fail(error, where, "a time cannot be negative, got " + Seconds(out));
}

bool ReadText(const Json& v, const std::string& where, std::string& out, std::string& error) {
    if (!v.is_string()) {
        return Fail(error, where, "expects a name, got " + detail::JsonKind(v));
    }
    out = v.get<std::string>();
    return !out.empty() || Fail(error, where, "is empty");
}

bool ReadKeys(const Json& v, const std::string& where, std::vector<Keyframe>& keys, std::string& error) {
    // An empty list is refused too, because LatestTime takes the last key of each curve without
    // checking that there is one.
    if (!v.is_array() || v.empty()) {
        return Fail(error, where,
                    "expects a list of at least one [time, value] key, got " + detail::JsonKind(v));
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Json& key = v[i];
        const std::string at = Index(where, i);
        if (!key.is_array() || key.size() != 2) {
            return Fail(error, at, "expects [time, value], got " + detail::JsonKind(key));
        }
        Keyframe read{};
        if (!ReadTime(key[0], at, read.time, error) || !ReadNumber(key[1], at, read.value, error)) {
            return false;
        }
        // Equal times are allowed, so keys at 0, 1 and 1 pass, while 0.5 after 1 is refused.
        // LatestTime relies on this order when it takes a curve's last key as its latest.
        if (!keys.empty() && read.time < keys.back().time) {
            return Fail(error, at,
                        "a key at " + Seconds(read.time) + " follows one at " + Seconds(keys.back().time) +
                            ": keys must be in time order");
        }
        keys.push_back(read);
    }
    return true;
}

bool ReadInterpolation(const Json* v, const std::string& where, CurveInterpolation& out, std::string& error) {
    // Only an absent key gives the default; an explicit null falls through to the error below.
    if (v == nullptr) {
        out = CurveInterpolation::Linear;
        return true;
    }
    // Comparing a Json value with a string literal is simply false for numbers, lists and the
    // like, so no separate type check is needed.
    if (*v == "linear" || *v == "constant") {
        out = *v == "linear" ? CurveInterpolation::Linear : CurveInterpolation::Constant;
        return true;
    }
    return Fail(error, where, "expects \"linear\" or \"constant\", got " + v->dump());
}

bool ReadCurve(const Json& v, const std::string& where, std::vector<AnimationCurve>& curves,
               std::string& error) {
    if (!v.is_object()) {
        return Fail(error, where, "expects {\"path\", \"property\", \"keys\"}, got " + detail::JsonKind(v));
    }
    if (!OnlyKeys(v, {"path", "property", "interpolation", "keys"}, where, error)) {
        return false;
    }
    const Json* path = Member(v, "path");
    if (path != nullptr && !path->is_string()) {
        return Fail(error, where + ".path", "expects an object path, got " + detail::JsonKind(*path));
    }
    const Json* property = Member(v, "property");
    const Json* keys = Member(v, "keys");
    std::string propertyName;
    std::vector<Keyframe> read;
    CurveInterpolation interpolation{};
    // Both pointers must be known to be set before the chain below dereferences them. When both
    // keys are missing, "property" is the one reported.
    if (property == nullptr || keys == nullptr) {
        return Fail(error, where, property == nullptr ? "has no \"property\"" : "has no \"keys\"");
    }
    if (!ReadText(*property, where + ".property", propertyName, error) ||
        !ReadInterpolation(Member(v, "interpolation"), where + ".interpolation", interpolation, error) ||
        !ReadKeys(*keys, where + ".keys", read, error)) {
        return false;
    }
    // Reached only when all parts have been read, so a refused curve adds nothing to the list. A
    // missing path is stored as an empty string, the same as a path written as "".
    curves.emplace_back(path != nullptr ? path->get<std::string>() : std::string(), std::move(propertyName),
                        std::move(read), interpolation);
    return true;
}

bool ReadArgument(const Json* v, const std::string& where, Value& out, std::string& error) {
    // The order of the tests matters: is_number is true for integers as well, so the integer test
    // has to come first. That way 2 is stored as an int and 2.0 as a float.
    if (v == nullptr || v->is_null()) {
        out = std::monostate{};
    } else if (v->is_boolean()) {
        out = v->get<bool>();
    } else if (v->is_number_integer()) {
        out = v->get<int>();
    } else if (v->is_number()) {
        out = v->get<float>();
    } else if (v->is_string()) {
        out = v->get<std::string>();
    } else {
        return Fail(error, where,
                    "expects a number, a text, true/false or null, got " + detail::JsonKind(*v));
    }
    return true;
}

bool ReadEvent(const Json& v, const std::string& where, std::vector<AnimationEvent>& events,
               std::string& error) {
    if (!v.is_object()) {
        return Fail(error, where,
                    "expects {\"time\", \"operation\", \"argument\"}, got " + detail::JsonKind(v));
    }
    if (!OnlyKeys(v, {"time", "operation", "argument"}, where, error)) {
        return false;
    }
    const Json* time = Member(v, "time");
    const Json* operation = Member(v, "operation");
    if (time == nullptr || operation == nullptr) {
        return Fail(error, where, time == nullptr ? "has no \"time\"" : "has no \"operation\"");
    }
    AnimationEvent read{};
    if (!ReadTime(*time, where + ".time", read.time, error) ||
        !ReadText(*operation, where + ".operation", read.operation, error) ||
        !ReadArgument(Member(v, "argument"), where + ".argument", read.argument, error)) {
        return false;
    }
    events.push_back(std::move(read));
    return true;
}

// Reads an optional top-level list by calling `readItem` on each entry, which appends what it read
// to `out`. A missing list counts as empty and succeeds. The key doubles as the place in errors,
// so the second curve is reported as "curves[1]".
template <typename Item, typename ReadItem>
bool ReadList(const Json& root, const char* key, std::vector<Item>& out, ReadItem readItem,
              std::string& error) {
    const Json* list = Member(root, key);
    if (list == nullptr) {
        return true;
    }
    if (!list->is_array()) {
        return Fail(error, key, "expects a list, got " + detail::JsonKind(*list));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!readItem((*list)[i], Index(key, i), out, error)) {
            return false;
        }
    }
    return true;
}

bool ReadWrapMode(const Json& root, WrapMode& out, std::string& error) {
    const Json* v = Member(root, "wrapMode");
    if (v == nullptr) {
        out = WrapMode::Once;
        return true;
    }
    // A value that is not a string becomes an empty optional, so it shares the error for unknown
    // names; calling get<std::string> on it would throw.
    const std::optional<WrapMode> mode =
        v->is_string() ? WrapModeFromName(v->get<std::string>()) : std::nullopt;
    if (!mode) {
        return Fail(error, "wrapMode",
                    "expects \"once\", \"loop\", \"pingPong\" or \"clampForever\", got " + v->dump());
    }
    out = *mode;
    return true;
}

// The latest time any key or event of the clip names.
float LatestTime(const std::vector<AnimationCurve>& curves, const std::vector<AnimationEvent>& events) {
    float latest = 0.0f;
    for (const AnimationCurve& curve : curves) {
        // The last key is the latest one, and it exists, because ReadKeys refuses empty and
        // unordered lists.
        latest = std::max(latest, curve.GetKeys().back().time);
    }
    for (const AnimationEvent& event : events) {
        latest = std::max(latest, event.time);
    }
    return latest;
}

// Settles the length against `latest`, the time of the last key or event. With `latest` at 1.5 s,
// a missing length becomes 1.5, a length of 2 or 1.5 is kept, and 1.2 is refused because the last
// key would never be reached.
bool ReadLength(const Json& root, float latest, float& out, std::string& error) {
    const Json* v = Member(root, "length");
    if (v == nullptr) {
        out = latest;
        return out > 0.0f ||
               Fail(error, "length", "missing, and no key or event lies after 0 s: give the clip a length");
    }
    if (!ReadNumber(*v, "length", out, error)) {
        return false;
    }
    // WrapTime and PassesBetween divide by the length in the cycling modes and assert that it is
    // above 0, so zero must not get past this point.
    if (out <= 0.0f) {
        return Fail(error, "length", "must be above 0, got " + Seconds(out));
    }
    return out >= latest ||
           Fail(error, "length",
                Seconds(out) + " ends before the clip's last key or event at " + Seconds(latest));
}

std::shared_ptr<const AnimationClip> Build(std::string name, const Json& root, std::string& error) {
    if (!root.is_object()) {
        Fail(error, "the file",
             "expects an object with \"length\", \"wrapMode\", \"curves\", \"events\", got " +
                 detail::JsonKind(root));
        return nullptr;
    }
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
    WrapMode wrapMode{};
    float length = 0.0f;
    // The chain runs from left to right and stops at the first failure. ReadLength has to stay
    // last: its LatestTime argument is worked out only once both lists have been filled.
    if (!OnlyKeys(root, {"length", "wrapMode", "curves", "events"}, "the file", error) ||
        !ReadWrapMode(root, wrapMode, error) || !ReadList(root, "curves", curves, ReadCurve, error) ||
        !ReadList(root, "events", events, ReadEvent, error) ||
        !ReadLength(root, LatestTime(curves, events), length, error)) {
        return nullptr;
    }
    return std::make_shared<const AnimationClip>(std::move(name), length, wrapMode, std::move(curves),
                                                 std::move(events));
}

// Logs and returns null in one go, so that each failing path in Load and Parse can return its
// result directly.
std::shared_ptr<const AnimationClip> Refuse(const std::string& source, const std::string& reason) {
    Log::Error("animation clip " + source + ": " + reason + "; the clip plays nothing");
    return nullptr;
}

}  // namespace

std::shared_ptr<const AnimationClip> ClipFile::Load(const std::filesystem::path& file, std::string name) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return Refuse(file.string(), "cannot be read");
    }
    std::ostringstream text;
    // An empty file leaves `text` empty, which Parse then refuses, since empty text is not valid
    // JSON.
    text << stream.rdbuf();
    return Parse(std::move(name), text.str(), file.string());
}

std::shared_ptr<const AnimationClip> ClipFile::Parse(std::string name, std::string_view text,
                                                     const std::string& source) {
    // Runs before the parser, so that text refused for its nesting is never built into a tree.
    if (const std::string tooDeep = JsonNesting::Check(text); !tooDeep.empty()) {
        return Refuse(source, tooDeep);
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& error) {
        return Refuse(source, std::string("is not valid JSON (") + error.what() + ")");
    }
    std::string error;
    // Build runs outside the try block, so a JSON exception thrown by a reader would escape to the
    // caller. A new reader must therefore test the type of a value before calling get on it.
    std::shared_ptr<const AnimationClip> clip = Build(std::move(name), root, error);
    return clip != nullptr ? clip : Refuse(source, error);
}

}  // namespace platform
