// Names of component types and the operations they offer to by-name calls (delayed calls, messages and,
// later, scene bindings).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Value.h"

namespace platform {

class Component;

// One operation a component type offers by name, taking no argument or one Value.
class ComponentOperation {
public:
    using Invoker = std::function<bool(Component&, const Value&, std::string& error)>;

    ComponentOperation(std::string name, std::string argumentKind, Invoker invoker)
        : name_(std::move(name)), argument_kind_(std::move(argumentKind)), invoker_(std::move(invoker)) {}

    const std::string& GetName() const { return name_; }
    // "none", "bool", "int", "float", "text", "object" or "component".
    const std::string& GetArgumentKind() const { return argument_kind_; }
    // Calls the operation; an argument of the wrong kind is logged with the operation's name and not called.
    bool Call(Component& target, const Value& argument) const;

private:
    std::string name_;
    std::string argument_kind_;
    Invoker invoker_;
};

// One field a scene file may set on a component, readable back as JSON (automation, diagnostics).
struct ComponentField {
    using Reader = std::function<bool(Component&, const nlohmann::json&, FieldSite&, std::string& error)>;
    using Writer = std::function<nlohmann::json(const Component&)>;

    std::string name;
    std::string kind;
    Reader read;
    Writer write;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    const ComponentType* base = nullptr;
    std::vector<ComponentOperation> operations;
    std::vector<ComponentField> fields;
    // Makes a component of this type for a scene file; empty for types that code alone creates.
    std::function<std::unique_ptr<Component>()> create;

    // This type's operation or, failing that, its base type's.
    const ComponentOperation* FindOperation(std::string_view operation) const;
    // Likewise for fields.
    const ComponentField* FindField(std::string_view field) const;
};

namespace detail {

template <typename Arg>
struct ArgumentTraits;

template <>
struct ArgumentTraits<bool> {
    static constexpr const char* kKind = "bool";
    static std::optional<bool> From(const Value& v) {
        if (auto b = std::get_if<bool>(&v))
            return *b;
        if (auto i = std::get_if<int>(&v))
            return *i != 0;
        return std::nullopt;
    }
};
template <>
struct ArgumentTraits<int> {
    static constexpr const char* kKind = "int";
    static std::optional<int> From(const Value& v) {
        if (auto i = std::get_if<int>(&v))
            return *i;
        return std::nullopt;
    }
};
template <>
struct ArgumentTraits<float> {
    static constexpr const char* kKind = "float";
    static std::optional<float> From(const Value& v) {
        if (auto f = std::get_if<float>(&v))
            return *f;
        if (auto i = std::get_if<int>(&v))
            return static_cast<float>(*i);
        return std::nullopt;
    }
};
template <>
struct ArgumentTraits<std::string> {
    static constexpr const char* kKind = "text";
    static std::optional<std::string> From(const Value& v) {
        if (auto s = std::get_if<std::string>(&v))
            return *s;
        return std::nullopt;
    }
};
template <>
struct ArgumentTraits<SceneObject*> {
    static constexpr const char* kKind = "object";
    static std::optional<SceneObject*> From(const Value& v) {
        if (auto r = std::get_if<Ref<SceneObject>>(&v))
            return r->Get();
        return std::nullopt;
    }
};
template <typename T>
requires std::is_base_of_v<Component, T>
struct ArgumentTraits<T*> {
    static constexpr const char* kKind = "component";
    static std::optional<T*> From(const Value& v) {
        if (auto r = std::get_if<Ref<Component>>(&v))
            return dynamic_cast<T*>(r->Get());
        return std::nullopt;
    }
};

}  // namespace detail

template <typename T>
class ComponentTypeBuilder {
public:
    // An inert builder (`active` false) takes a second registration of a type and adds nothing to it.
    ComponentTypeBuilder(ComponentType& type, bool active) : type_(active ? type : scratch_) {}

    // An operation's result, if it has one, is dropped: callers by name cannot receive it.
    template <typename R>
    ComponentTypeBuilder& Operation(std::string name, R (T::*method)()) {
        type_.operations.emplace_back(std::move(name), "none",
                                      [method](Component& target, const Value&, std::string&) {
                                          (static_cast<T&>(target).*method)();
                                          return true;
                                      });
        return *this;
    }

    template <typename R, typename Arg>
    ComponentTypeBuilder& Operation(std::string name, R (T::*method)(Arg)) {
        using Traits = detail::ArgumentTraits<std::remove_cvref_t<Arg>>;
        type_.operations.emplace_back(std::move(name), Traits::kKind,
                                      [method](Component& target, const Value& argument, std::string& error) {
                                          auto converted = Traits::From(argument);
                                          if (!converted) {
                                              error = std::string("expects ") + Traits::kKind + ", got " +
                                                      ValueKindName(argument);
                                              return false;
                                          }
                                          (static_cast<T&>(target).*method)(*converted);
                                          return true;
                                      });
        return *this;
    }

    // A public data member a scene file sets by `name`.
    template <typename V>
    ComponentTypeBuilder& Field(std::string name, V T::*member) {
        type_.fields.push_back(ComponentField{
            std::move(name), FieldTraits<V>::kKind,
            [member](Component& target, const nlohmann::json& value, FieldSite& site, std::string& error) {
                return FieldTraits<V>::Read(value, static_cast<T&>(target).*member, site, error);
            },
            [member](const Component& target) {
                return FieldTraits<V>::Write(static_cast<const T&>(target).*member);
            }});
        return *this;
    }

    // A value set and read through member functions, for fields whose change must take effect at once.
    template <typename Got, typename Given>
    ComponentTypeBuilder& Property(std::string name, Got (T::*getter)() const, void (T::*setter)(Given)) {
        using V = std::remove_cvref_t<Given>;
        type_.fields.push_back(ComponentField{
            std::move(name), FieldTraits<V>::kKind,
            [setter](Component& target, const nlohmann::json& value, FieldSite& site, std::string& error) {
                // References inside the value resolve once the tree exists, so the value lives on the heap
                // and reaches the setter after them (resolvers run in the order they were added).
                auto read = std::make_shared<V>();
                if (!FieldTraits<V>::Read(value, *read, site, error)) {
                    return false;
                }
                site.context.AfterTree([&target, setter, read](std::string&) {
                    (static_cast<T&>(target).*setter)(std::move(*read));
                    return true;
                });
                return true;
            },
            [getter](const Component& target) {
                return FieldTraits<V>::Write((static_cast<const T&>(target).*getter)());
            }});
        return *this;
    }

private:
    ComponentType scratch_{"", std::type_index(typeid(void)), nullptr, {}, {}, {}};
    ComponentType& type_;
};

// The process-wide table of component types. Each module registers its types from one function called at
// start-up (explicit calls: static initialisers in static libraries are not reliably linked).
class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Registers T under `name`, optionally as derived from an already registered `Base`, so that Base's
    // operations are found on T too. Registering a type again keeps the first registration as it is.
    template <typename T, typename Base = void>
    ComponentTypeBuilder<T> Register(std::string name) {
        const ComponentType* base = nullptr;
        if constexpr (!std::is_void_v<Base>) {
            base = Find(std::type_index(typeid(Base)));
        }
        const bool fresh = Find(std::type_index(typeid(T))) == nullptr;
        ComponentType& type = Add(std::move(name), std::type_index(typeid(T)), base);
        if (fresh && base == nullptr) {
            // Every component has its switch; types derived from a registered base find the base's.
            type.fields.push_back(EnabledField());
        }
        if constexpr (std::is_default_constructible_v<T>) {
            type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        return ComponentTypeBuilder<T>(type, fresh);
    }

    const ComponentType* Find(std::type_index type) const;
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* TypeOf(const Component& component) const;
    const ComponentOperation* FindOperation(const Component& component, std::string_view operation) const;
    // The registered name, or the compiler's name of the type when it is not registered.
    std::string NameOf(const Component& component) const;

private:
    ComponentType& Add(std::string name, std::type_index type, const ComponentType* base);
    // "enabled": the component's own switch, so that a scene file can leave a component off.
    static ComponentField EnabledField();

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::type_index, ComponentType*> by_type_;
};

}  // namespace platform
