/*
 * Stores one record per registered component type and answers lookups by C++ type, by name or from
 * a live component. Lookups of operations and fields start at the type's own record and follow the
 * base pointers upward. Records are added through Add and stay in place afterwards, so the
 * pointers handed out remain usable as more types are registered.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>  // Required for: abi::__cxa_demangle, readable names of unregistered types

#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

const char* ValueKindName(const Value& value) {
    // The order must match the alternatives of Value, as the variant's index picks the name: an
    // int has index 2 and gives "int".
    static constexpr const char* kNames[] = {"none", "bool", "int", "float", "text", "object", "component"};
    return kNames[value.index()];
}

// The invoker converts the argument and fills the error text when it cannot, for example "expects
// int, got text"; false means that the operation did not run.
bool ComponentOperation::Call(Component& target, const Value& argument) const {
    std::string error;
    if (invoker_(target, argument, error)) {
        return true;
    }
    Log::Error("operation '" + name_ + "' on " + target.GetSceneObject().GetPath() + ": " + error);
    return false;
}

// The nearest level wins, so a derived type's operation hides one of the same name in its base.
const ComponentOperation* ComponentType::FindOperation(std::string_view operation) const {
    for (const ComponentType* level = this; level != nullptr; level = level->base) {
        for (const ComponentOperation& candidate : level->operations) {
            if (candidate.GetName() == operation) {
                return &candidate;
            }
        }
    }
    return nullptr;
}

const ComponentField* ComponentType::FindField(std::string_view field) const {
    for (const ComponentType* level = this; level != nullptr; level = level->base) {
        for (const ComponentField& candidate : level->fields) {
            if (candidate.name == field) {
                return &candidate;
            }
        }
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Add(std::string name, std::type_index type, const ComponentType* base) {
    // A type already present is returned unchanged, and the new name and base are dropped.
    if (auto found = by_type_.find(type); found != by_type_.end()) {
        return *found->second;
    }
    // Each record has its own heap allocation, so growth of the vector does not move it; by_type_
    // and the base pointers of derived types rely on that.
    types_.push_back(std::make_unique<ComponentType>(ComponentType{std::move(name), type, base, {}, {}, {}}));
    by_type_.emplace(type, types_.back().get());
    return *types_.back();
}

ComponentField TypeRegistry::EnabledField() {
    return ComponentField{
        "enabled", FieldTraits<bool>::kKind,
        [](Component& target, const nlohmann::json& value, FieldSite& site, std::string& error) {
            bool enabled = true;
            if (!FieldTraits<bool>::Read(value, enabled, site, error)) {
                return false;
            }
            // Goes through the setter instead of writing a member, and only after a successful
            // read, so a bad value leaves the switch as it was.
            target.SetEnabled(enabled);
            return true;
        },
        [](const Component& target) { return nlohmann::json(target.IsEnabled()); }};
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto found = by_type_.find(type);
    return found != by_type_.end() ? found->second : nullptr;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    for (const auto& type : types_) {
        if (type->name == name) {
            return type.get();
        }
    }
    return nullptr;
}

const ComponentType* TypeRegistry::TypeOf(const Component& component) const {
    // typeid gives the object's dynamic type and the lookup is exact: an unregistered class
    // derived from a registered one yields nullptr, not its base's record.
    return Find(std::type_index(typeid(component)));
}

const ComponentOperation* TypeRegistry::FindOperation(const Component& component,
                                                      std::string_view operation) const {
    const ComponentType* type = TypeOf(component);
    return type != nullptr ? type->FindOperation(operation) : nullptr;
}

std::string TypeRegistry::NameOf(const Component& component) const {
    if (const ComponentType* type = TypeOf(component)) {
        return type->name;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : typeid(component).name();
    // The demangler allocates its result with malloc, so it is released with free once copied into
    // the string; freeing nullptr after a failure does nothing.
    std::free(demangled);
    return name;
}

}  // namespace platform
