// How a component field of each C++ type is read from a scene file's JSON and shown back as JSON.
//
// A module adds a field type of its own (an animation clip, a picture) by specialising FieldTraits<T> with
// the same three members: kKind, Read and Write.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Listeners.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"
#include "platform/math/Math.h"

namespace platform {

class Component;
class SceneObject;

// What a field reader may ask of the scene file being loaded.
class FieldLoadContext {
public:
    virtual ~FieldLoadContext() = default;
    // The object at `path`: from the scene root, or from `from` when the path starts with "." or "..".
    virtual SceneObject* ResolveObject(std::string_view path, SceneObject& from) = 0;
    // The component of type name `typeName` on the object at `path` (the first one that is of that type).
    virtual Component* ResolveComponent(std::string_view path, std::string_view typeName,
                                        SceneObject& from) = 0;
    // Runs `resolve` once every object of the file exists, so references may point forward. A resolver
    // that fails sets `error` and fails the load.
    virtual void AfterTree(std::function<bool(std::string& error)> resolve) = 0;
};

// The object that owns the field being read, and the load it belongs to.
struct FieldSite {
    SceneObject& owner;
    FieldLoadContext& context;
};

template <typename T, typename Enable = void>
struct FieldTraits;

namespace detail {
std::string JsonKind(const nlohmann::json& value);
bool ReadNumbers(const nlohmann::json& value, float* out, int count, std::string& error);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static constexpr const char* kKind = "bool";
    static bool Read(const nlohmann::json& v, bool& out, FieldSite&, std::string& error) {
        if (!v.is_boolean()) {
            error = "expects true or false, got " + detail::JsonKind(v);
            return false;
        }
        out = v.get<bool>();
        return true;
    }
    static nlohmann::json Write(const bool& v) { return v; }
};

template <>
struct FieldTraits<int> {
    static constexpr const char* kKind = "int";
    static bool Read(const nlohmann::json& v, int& out, FieldSite&, std::string& error) {
        if (!v.is_number_integer()) {
            error = "expects a whole number, got " + detail::JsonKind(v);
            return false;
        }
        out = v.get<int>();
        return true;
    }
    static nlohmann::json Write(const int& v) { return v; }
};

template <>
struct FieldTraits<float> {
    static constexpr const char* kKind = "float";
    static bool Read(const nlohmann::json& v, float& out, FieldSite&, std::string& error) {
        if (!v.is_number()) {
            error = "expects a number, got " + detail::JsonKind(v);
            return false;
        }
        out = v.get<float>();
        return true;
    }
    static nlohmann::json Write(const float& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* kKind = "text";
    static bool Read(const nlohmann::json& v, std::string& out, FieldSite&, std::string& error) {
        if (!v.is_string()) {
            error = "expects a text, got " + detail::JsonKind(v);
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

// Enumerations are stored as their numbers.
template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kKind = "int";
    static bool Read(const nlohmann::json& v, E& out, FieldSite& site, std::string& error) {
        int number = 0;
        if (!FieldTraits<int>::Read(v, number, site, error)) {
            return false;
        }
        out = static_cast<E>(number);
        return true;
    }
    static nlohmann::json Write(const E& v) { return static_cast<int>(v); }
};

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    static constexpr const char* kKind = N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4";
    static bool Read(const nlohmann::json& v, glm::vec<N, float, glm::defaultp>& out, FieldSite&,
                     std::string& error) {
        return detail::ReadNumbers(v, &out[0], N, error);
    }
    static nlohmann::json Write(const glm::vec<N, float, glm::defaultp>& v) {
        nlohmann::json array = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; ++i) {
            array.push_back(v[i]);
        }
        return array;
    }
};

template <>
struct FieldTraits<Ref<SceneObject>> {
    static constexpr const char* kKind = "object";
    static bool Read(const nlohmann::json& v, Ref<SceneObject>& out, FieldSite& site, std::string& error);
    static nlohmann::json Write(const Ref<SceneObject>& v);
};

template <>
struct FieldTraits<Ref<Transform>> {
    static constexpr const char* kKind = "object";
    static bool Read(const nlohmann::json& v, Ref<Transform>& out, FieldSite& site, std::string& error);
    static nlohmann::json Write(const Ref<Transform>& v);
};

// A reference to a component: {"path": "Canvas/Play", "component": "Button"}, or just the path when the
// field's own type names the component.
namespace detail {
bool ReadComponentRef(const nlohmann::json& v, std::string_view expectedType,
                      std::function<bool(Component*)> assign, FieldSite& site, std::string& error);
nlohmann::json WriteComponentRef(const Component* component);
std::string RegisteredName(const std::type_info& type);
}  // namespace detail

template <typename T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* kKind = "component";
    static bool Read(const nlohmann::json& v, Ref<T>& out, FieldSite& site, std::string& error) {
        return detail::ReadComponentRef(
            v, detail::RegisteredName(typeid(T)),
            [&out](Component* component) {
                T* typed = dynamic_cast<T*>(component);
                out = typed;
                return typed != nullptr || component == nullptr;
            },
            site, error);
    }
    static nlohmann::json Write(const Ref<T>& v) { return detail::WriteComponentRef(v.Get()); }
};

template <>
struct FieldTraits<Listeners> {
    static constexpr const char* kKind = "listeners";
    static bool Read(const nlohmann::json& v, Listeners& out, FieldSite& site, std::string& error);
    static nlohmann::json Write(const Listeners& v);
};

// Arrays of any field type, element by element; an error names the element's index.
template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* kKind = "list";
    static bool Read(const nlohmann::json& v, std::vector<T>& out, FieldSite& site, std::string& error) {
        if (!v.is_array()) {
            error = "expects a list, got " + detail::JsonKind(v);
            return false;
        }
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!FieldTraits<T>::Read(v[i], out[i], site, error)) {
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json array = nlohmann::json::array();
        for (const T& element : v) {
            array.push_back(FieldTraits<T>::Write(element));
        }
        return array;
    }
};

// std::vector<bool> packs its elements and hands out no bool&, so it reads each element through a plain bool.
template <>
struct FieldTraits<std::vector<bool>> {
    static constexpr const char* kKind = "list";
    static bool Read(const nlohmann::json& v, std::vector<bool>& out, FieldSite& site, std::string& error);
    static nlohmann::json Write(const std::vector<bool>& v);
};

}  // namespace platform
