/*
 * Reads object, component, listener and bool-list fields from scene JSON and shows them as JSON
 * again. A Read returns false with a message in error when the JSON has the wrong shape.
 * References take two stages: Read checks the shape and queues a lambda through AfterTree, and
 * that lambda later looks up the path and fills the field, so a Read that returned true can still
 * fail the load. The queued lambdas refer to the field, its owner and the context, which must all
 * stay at the same address until they have run.
 */
#include "platform/core/FieldTraits.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace detail {

// Names a value's kind for error messages. Integers also satisfy is_number, so they are tested
// first: 3 is "a whole number", 3.5 is "a number".
std::string JsonKind(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        return "a whole number";
    }
    if (value.is_number()) {
        return "a number";
    }
    if (value.is_string()) {
        return "a text";
    }
    if (value.is_boolean()) {
        return "true or false";
    }
    if (value.is_array()) {
        return "a list";
    }
    if (value.is_object()) {
        return "an object";
    }
    return "null";
}

// Requires exactly `count` numbers. Elements are stored as they are checked, so a failure can
// leave `out` partly written: with count 3, [1, 2, "x"] sets the first two and then reports that
// element 2 is a text.
bool ReadNumbers(const nlohmann::json& value, float* out, int count, std::string& error) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
        error = "expects a list of " + std::to_string(count) + " numbers, got " + JsonKind(value);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number()) {
            error = "expects a list of " + std::to_string(count) + " numbers, element " + std::to_string(i) +
                    " is " + JsonKind(value[static_cast<std::size_t>(i)]);
            return false;
        }
        out[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

// An unregistered type gives an empty name, which makes ReadComponentRef insist on an explicit
// "component" key.
std::string RegisteredName(const std::type_info& type) {
    const ComponentType* registered = TypeRegistry::Get().Find(std::type_index(type));
    return registered != nullptr ? registered->name : std::string();
}

// Accepts null, a plain path or an object with "path" and an optional "component". `assign` stores
// the component and answers false when its type does not suit the field, which becomes a load
// error.
bool ReadComponentRef(const nlohmann::json& v, std::string_view expectedType,
                      std::function<bool(Component*)> assign, FieldSite& site, std::string& error) {
    if (v.is_null()) {
        // Null needs no lookup, so it is assigned at once and nothing is queued.
        return assign(nullptr);
    }
    std::string path;
    // The field's own type is the default, and a "component" key overrides it.
    std::string typeName(expectedType);
    if (v.is_string()) {
        path = v.get<std::string>();
    } else if (v.is_object() && v.contains("path") && v["path"].is_string()) {
        path = v["path"].get<std::string>();
        if (v.contains("component")) {
            if (!v["component"].is_string()) {
                error = "\"component\" expects a type name";
                return false;
            }
            typeName = v["component"].get<std::string>();
        }
    } else {
        error = "expects a path or {\"path\": ..., \"component\": ...}, got " + JsonKind(v);
        return false;
    }
    if (typeName.empty()) {
        error = "the reference to '" + path + "' needs \"component\": the field's type is not registered";
        return false;
    }
    // The lambda captures what the site refers to, not the site itself, which may be gone by the
    // time it runs. The path, type name and `assign` are copied for the same reason.
    SceneObject& owner = site.owner;
    FieldLoadContext& context = site.context;
    context.AfterTree([&owner, &context, path, typeName, assign](std::string& failure) {
        Component* found = context.ResolveComponent(path, typeName, owner);
        if (found == nullptr) {
            failure = "no " + typeName + " at '" + path + "'";
            return false;
        }
        // The lookup goes by the type name in the file, so it can succeed and still yield a
        // component that the field cannot hold.
        if (!assign(found)) {
            failure = "the " + typeName + " at '" + path + "' is not of the field's type";
            return false;
        }
        return true;
    });
    return true;
}

nlohmann::json WriteComponentRef(const Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    // Each inner pair starts with a string, so the JSON library builds an object here and not a
    // list of lists. The result has the object form that ReadComponentRef accepts.
    return {{"path", component->GetSceneObject().GetPath()},
            {"component", TypeRegistry::Get().NameOf(*component)}};
}

namespace {

// The counterpart of ReadComponentRef for whole objects: null is assigned immediately, while a
// path is looked up after the tree is built. `assign` cannot refuse, so the one late failure is a
// path with no object.
bool ReadObjectPath(const nlohmann::json& v, FieldSite& site, std::string& error,
                    std::function<void(SceneObject*)> assign) {
    if (v.is_null()) {
        assign(nullptr);
        return true;
    }
    if (!v.is_string()) {
        error = "expects an object path, got " + JsonKind(v);
        return false;
    }
    const std::string path = v.get<std::string>();
    SceneObject& owner = site.owner;
    FieldLoadContext& context = site.context;
    context.AfterTree([&owner, &context, path, assign](std::string& failure) {
        SceneObject* found = context.ResolveObject(path, owner);
        if (found == nullptr) {
            failure = "no object at '" + path + "'";
            return false;
        }
        assign(found);
        return true;
    });
    return true;
}

// The JSON kind decides which type the argument holds: 2 becomes an int, 2.0 a float. An object or
// component reference is filled in later, so the argument keeps its earlier value until then. When
// both "object" and "component" are present, "object" wins.
bool ReadArgument(const nlohmann::json& v, Listener& listener, FieldSite& site, std::string& error) {
    if (v.is_null()) {
        listener.argument = std::monostate{};
    } else if (v.is_boolean()) {
        listener.argument = v.get<bool>();
    } else if (v.is_number_integer()) {
        listener.argument = v.get<int>();
    } else if (v.is_number()) {
        listener.argument = v.get<float>();
    } else if (v.is_string()) {
        listener.argument = v.get<std::string>();
    } else if (v.is_object() && v.contains("object")) {
        return ReadObjectPath(v["object"], site, error, [&listener](SceneObject* object) {
            listener.argument = Ref<SceneObject>(object);
        });
    } else if (v.is_object() && v.contains("component")) {
        // The empty expected type means that the name must come from the "component" key, which
        // the branch has just found.
        return ReadComponentRef(
            v, "",
            [&listener](Component* component) {
                listener.argument = Ref<Component>(component);
                return true;
            },
            site, error);
    } else {
        error =
            "\"argument\" must be a number, a text, true/false, {\"object\": path} or {\"component\": type, "
            "\"path\": path}";
        return false;
    }
    return true;
}

// Whether an argument of `given` kind suits an operation taking `expected` (see ArgumentTraits).
bool ArgumentFits(const std::string& expected, const char* given) {
    const std::string kind = given;
    if (expected == kind) {
        return true;
    }
    // A whole number in the file is stored as an int, so "argument": 2 must also suit a float
    // operation, and 0 or 1 a bool one. Nothing converts the other way: 2.5 does not fit an int
    // operation.
    return (expected == "float" && kind == "int") || (expected == "bool" && kind == "int");
}

}  // namespace
}  // namespace detail

bool FieldTraits<Ref<SceneObject>>::Read(const nlohmann::json& v, Ref<SceneObject>& out, FieldSite& site,
                                         std::string& error) {
    return detail::ReadObjectPath(v, site, error, [&out](SceneObject* object) { out = object; });
}

nlohmann::json FieldTraits<Ref<SceneObject>>::Write(const Ref<SceneObject>& v) {
    return v ? nlohmann::json(v->GetPath()) : nlohmann::json(nullptr);
}

bool FieldTraits<Ref<Transform>>::Read(const nlohmann::json& v, Ref<Transform>& out, FieldSite& site,
                                       std::string& error) {
    // The file names the object, and the field receives that object's transform. A null reference
    // clears the field.
    return detail::ReadObjectPath(v, site, error, [&out](SceneObject* object) {
        out = object != nullptr ? &object->GetTransform() : nullptr;
    });
}

nlohmann::json FieldTraits<Ref<Transform>>::Write(const Ref<Transform>& v) {
    return v ? nlohmann::json(v->GetSceneObject().GetPath()) : nlohmann::json(nullptr);
}

// Each entry passes through three checks: its shape, then its target and argument references, and
// finally, after the tree exists, whether the target's type offers the operation. Errors start
// with the listener's index, such as "listener 2: ".
bool FieldTraits<Listeners>::Read(const nlohmann::json& v, Listeners& out, FieldSite& site,
                                  std::string& error) {
    if (!v.is_array()) {
        error = "expects a list of listeners, got " + detail::JsonKind(v);
        return false;
    }
    // Sized in full before the loop, because the queued lambdas keep references to the elements.
    // Growing the vector inside the loop could move them and leave those references dangling.
    out.bound.assign(v.size(), Listener{});
    for (std::size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& entry = v[i];
        const std::string where = "listener " + std::to_string(i) + ": ";
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("operation") ||
            !entry["operation"].is_string()) {
            error = where +
                    "expects {\"target\": path, \"component\": type, \"operation\": name, \"argument\": ...}";
            return false;
        }
        Listener& listener = out.bound[i];
        listener.operation = entry["operation"].get<std::string>();
        // Renames "target" to "path" so that ReadComponentRef can read the entry: {"target":
        // "Canvas/Play", "component": "Button"} becomes {"path": "Canvas/Play", "component":
        // "Button"}.
        nlohmann::json reference = {{"path", entry["target"]}};
        if (entry.contains("component")) {
            reference["component"] = entry["component"];
        }
        // Checked here so that the message speaks of "target", the key used in the file, and not
        // of "path".
        if (!reference["path"].is_string() || !entry.contains("component")) {
            error = where + "\"target\" must be an object path and \"component\" its component's type";
            return false;
        }
        const bool targetRead = detail::ReadComponentRef(
            reference, "",
            [&listener](Component* component) {
                listener.target = component;
                return true;
            },
            site, error);
        // A missing "argument" is read as null, which leaves the listener with no argument.
        if (!targetRead ||
            !detail::ReadArgument(entry.value("argument", nlohmann::json()), listener, site, error)) {
            error = where + error;
            return false;
        }
        // Checked once the target exists: the operation must be one its type offers, with a fitting argument.
        site.context.AfterTree([&listener, where](std::string& failure) {
            Component* target = listener.target.Get();
            const ComponentOperation* operation =
                target != nullptr ? TypeRegistry::Get().FindOperation(*target, listener.operation) : nullptr;
            if (operation == nullptr) {
                failure =
                    where + "unknown operation '" + listener.operation + "' of " +
                    (target != nullptr ? TypeRegistry::Get().NameOf(*target) : std::string("the target"));
                return false;
            }
            // Kinds are compared only when the operation takes an argument and the listener
            // supplies one. A listener without an argument therefore passes for any operation, and
            // an argument given to a "none" operation is not checked.
            const bool noArgument = std::holds_alternative<std::monostate>(listener.argument);
            if (operation->GetArgumentKind() != "none" && !noArgument &&
                !detail::ArgumentFits(operation->GetArgumentKind(), ValueKindName(listener.argument))) {
                failure = where + "operation '" + listener.operation + "' expects " +
                          operation->GetArgumentKind() + ", got " + ValueKindName(listener.argument);
                return false;
            }
            return true;
        });
    }
    return true;
}

nlohmann::json FieldTraits<Listeners>::Write(const Listeners& v) {
    nlohmann::json array = nlohmann::json::array();
    for (const Listener& listener : v.bound) {
        // An empty target gives JSON null here, which the next assignment turns into an object
        // holding just "operation".
        nlohmann::json entry = detail::WriteComponentRef(listener.target.Get());
        entry["operation"] = listener.operation;
        array.push_back(entry);
    }
    return array;
}

bool FieldTraits<std::vector<bool>>::Read(const nlohmann::json& v, std::vector<bool>& out, FieldSite& site,
                                          std::string& error) {
    if (!v.is_array()) {
        error = "expects a list, got " + detail::JsonKind(v);
        return false;
    }
    // Starts with every element false, so after a failure the elements from the bad one onwards
    // are false and those before it hold the values read.
    out.assign(v.size(), false);
    for (std::size_t i = 0; i < v.size(); ++i) {
        bool element = false;
        if (!FieldTraits<bool>::Read(v[i], element, site, error)) {
            // Puts the index in front of the inner message, as in "element 2: expects true or
            // false, got a text".
            error = "element " + std::to_string(i) + ": " + error;
            return false;
        }
        out[i] = element;
    }
    return true;
}

nlohmann::json FieldTraits<std::vector<bool>>::Write(const std::vector<bool>& v) {
    // Created explicitly as an array, so an empty vector is written as [] and not as null.
    nlohmann::json array = nlohmann::json::array();
    for (const bool element : v) {
        array.push_back(element);
    }
    return array;
}

}  // namespace platform
