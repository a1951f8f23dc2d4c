/*
 * Reads a JSON text of button and axis bindings and writes the valid entries over those already in
 * bindings_. Read checks the text as a whole and passes each section on; the section readers then
 * treat every entry separately, so one bad entry does not cost the others. The lower readers
 * report failure through an empty optional or false plus an error text, and the section readers
 * turn that into a single warning with its fallback. An entry is built completely before it is
 * stored, so bindings_ never receives half of one.
 */
#include "platform/input/BindingsReader.h"

#include "platform/core/FieldTraits.h"  // Required for: detail::JsonKind, the wording of kinds in messages
#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"
#include "platform/input/PhysicalInputs.h"

namespace platform {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

void BindingsReader::Read(std::string_view text) {
    // The nesting check works on the raw text and so runs before the parser sees it; a non-empty
    // result is the message to log.
    if (const std::string tooDeep = JsonNesting::Check(text); !tooDeep.empty()) {
        Problem(tooDeep, "using the built-in bindings");
        return;
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // The library's text carries the line and column.
        Problem(std::string("is not valid JSON: ") + error.what(), "using the built-in bindings");
        return;
    }
    if (!root.is_object()) {
        Problem("expects an object with \"buttons\" and \"axes\", got " + detail::JsonKind(root),
                "using the built-in bindings");
        return;
    }
    for (const auto& [key, section] : root.items()) {
        if (key == "buttons") {
            ReadButtons(section);
        } else if (key == "axes") {
            ReadAxes(section);
        } else {
            // An unknown section is reported but does not stop the loop, so the known sections are
            // still read.
            Problem("unknown section " + Quoted(key), "ignored");
        }
    }
}

void BindingsReader::ReadButtons(const nlohmann::json& section) {
    if (!section.is_object()) {
        Problem("\"buttons\" expects an object of button names, got " + detail::JsonKind(section),
                "keeping the built-in buttons");
        return;
    }
    for (const auto& [name, value] : section.items()) {
        std::string error;
        // A valid list replaces the button's previous keys instead of adding to them. An empty
        // list is valid too and leaves the button without keys, because the test is for a present
        // optional, not for a non-empty vector.
        if (auto keys = ReadKeys(value, error)) {
            bindings_.buttons[name] = std::move(*keys);
        } else {
            // The fallback text depends on whether the name already has a binding: the failed
            // entry has changed nothing, so an earlier binding stays in force, while a new name
            // simply never appears.
            Problem("button " + Quoted(name) + ": " + error, bindings_.buttons.contains(name)
                                                                 ? "keeping the built-in binding"
                                                                 : "the button is left out");
        }
    }
}

void BindingsReader::ReadAxes(const nlohmann::json& section) {
    if (!section.is_object()) {
        Problem("\"axes\" expects an object of axis names, got " + detail::JsonKind(section),
                "keeping the built-in axes");
        return;
    }
    for (const auto& [name, value] : section.items()) {
        std::string error;
        // Works like the buttons: a good entry replaces the whole axis, a bad one leaves the map
        // untouched.
        if (auto axis = ReadAxis(value, error)) {
            bindings_.axes[name] = std::move(*axis);
        } else {
            Problem("axis " + Quoted(name) + ": " + error,
                    bindings_.axes.contains(name) ? "keeping the built-in binding" : "the axis is left out");
        }
    }
}

// All or nothing: a single bad element rejects the whole list, so a binding is never stored with
// some of its keys silently missing. The order of the list is kept, and repeated names are not
// removed.
std::optional<std::vector<std::string>> BindingsReader::ReadKeys(const nlohmann::json& value,
                                                                 std::string& error) {
    if (!value.is_array()) {
        error = "expects a list of key names, got " + detail::JsonKind(value);
        return std::nullopt;
    }
    std::vector<std::string> keys;
    for (const nlohmann::json& key : value) {
        if (!key.is_string()) {
            error = "expects a list of key names, one is " + detail::JsonKind(key);
            return std::nullopt;
        }
        if (!PhysicalInputs::IsKey(key.get<std::string>())) {
            error = "names an unknown key " + Quoted(key.get<std::string>());
            return std::nullopt;
        }
        keys.push_back(key.get<std::string>());
    }
    return keys;
}

std::optional<AxisBinding> BindingsReader::ReadAxis(const nlohmann::json& value, std::string& error) {
    if (!value.is_object()) {
        error = "expects an object, got " + detail::JsonKind(value);
        return std::nullopt;
    }
    // Starts from a default AxisBinding, not from the binding it will replace. Fields that the
    // entry leaves out therefore get the defaults of the type, and an entry that gives only
    // "sensitivity" does not inherit the earlier keys.
    AxisBinding axis;
    for (const auto& [key, field] : value.items()) {
        if (!ReadAxisField(key, field, axis, error)) {
            // The field readers word their errors to follow the quoted field name, as in "gravity"
            // expects a number of 0 or more, got -1. ReadAxes then puts the axis name in front.
            error = Quoted(key) + " " + error;
            return std::nullopt;
        }
    }
    return axis;
}

// Fills the one member of `axis` that the key names. On failure `axis` may already hold some
// sources from an "axes" list, which does no harm because ReadAxis then discards it.
bool BindingsReader::ReadAxisField(const std::string& key, const nlohmann::json& value, AxisBinding& axis,
                                   std::string& error) {
    if (key == "negative" || key == "positive") {
        auto keys = ReadKeys(value, error);
        if (keys) {
            (key == "negative" ? axis.negative : axis.positive) = std::move(*keys);
        }
        return keys.has_value();
    }
    if (key == "axes") {
        if (!value.is_array()) {
            error = "expects a list of device axes, got " + detail::JsonKind(value);
            return false;
        }
        for (const nlohmann::json& entry : value) {
            auto source = ReadSource(entry, error);
            if (!source) {
                return false;
            }
            axis.axes.push_back(std::move(*source));
        }
        return true;
    }
    if (key == "sensitivity" || key == "gravity" || key == "deadZone") {
        // The outer condition admits just these three keys, so the last branch can only mean
        // "deadZone".
        float& target = key == "sensitivity" ? axis.sensitivity
                        : key == "gravity"   ? axis.gravity
                                             : axis.dead_zone;
        return ReadAmount(value, target, error);
    }
    if (key == "snap") {
        if (!value.is_boolean()) {
            error = "expects true or false, got " + detail::JsonKind(value);
            return false;
        }
        axis.snap = value.get<bool>();
        return true;
    }
    error = "is no field of an axis (negative, positive, axes, sensitivity, gravity, deadZone, snap)";
    return false;
}

// Accepts a bare axis name, which keeps the default scale, or an object with "axis" and an
// optional "scale". Both forms meet at the check against the known device axes at the end.
std::optional<AxisSource> BindingsReader::ReadSource(const nlohmann::json& value, std::string& error) {
    AxisSource source;
    if (value.is_string()) {
        // The object test below must check that "axis" exists before indexing, since operator[] on
        // a const JSON object requires the key to be present.
        source.axis = value.get<std::string>();
    } else if (value.is_object() && value.contains("axis") && value["axis"].is_string()) {
        source.axis = value["axis"].get<std::string>();
        for (const auto& [key, field] : value.items()) {
            if (key == "scale" && field.is_number()) {
                source.scale = field.get<float>();
            } else if (key != "axis") {
                error = "has a device axis with a bad " + Quoted(key) + " (expects \"scale\": a number)";
                return std::nullopt;
            }
        }
    } else {
        error = "expects a device axis name or {\"axis\": name, \"scale\": number}, got " +
                detail::JsonKind(value);
        return std::nullopt;
    }
    if (!PhysicalInputs::IsAxis(source.axis)) {
        error = "names an unknown device axis " + Quoted(source.axis);
        return std::nullopt;
    }
    return source;
}

bool BindingsReader::ReadAmount(const nlohmann::json& value, float& out, std::string& error) {
    // The type test has to come first: get<float> throws on a value that is not a number. Whole
    // numbers pass and are converted, and 0 is allowed.
    if (!value.is_number() || value.get<float>() < 0.0f) {
        error = "expects a number of 0 or more, got " +
                (value.is_number() ? value.dump() : detail::JsonKind(value));
        return false;
    }
    out = value.get<float>();
    return true;
}

void BindingsReader::Problem(const std::string& what, const std::string& fallback) const {
    // Joins source, problem and consequence into one line, for example: source: unknown section
    // "keys"; ignored.
    Log::Warning(source_ + ": " + what + "; " + fallback);
}

}  // namespace platform
