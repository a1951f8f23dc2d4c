/*
 * Turns live scene content into JSON, taking type names and field writers from the TypeRegistry,
 * so no component type is named here. The tree description runs the object description on each
 * object, which lists components by type name only; field values come from the separate component
 * description.
 */
#include "platform/scene/SceneDescription.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

nlohmann::json DescribeComponent(const Component& component) {
    nlohmann::json fields = nlohmann::json::object();
    // The walk starts at the component's own type and goes up through its bases, so the most
    // derived field is written first. A null type skips the loop and leaves an empty object.
    for (const ComponentType* type = TypeRegistry::Get().TypeOf(component); type != nullptr;
         type = type->base) {
        for (const ComponentField& field : type->fields) {
            // A derived type's field hides a base field of the same name, as FindField does.
            if (!fields.contains(field.name)) {
                fields[field.name] = field.write(component);
            }
        }
    }
    // Each inner pair starts with a string, so the JSON library builds an object here, not an
    // array.
    return {{"type", TypeRegistry::Get().NameOf(component)},
            {"enabled", component.IsEnabled()},
            {"fields", fields}};
}

nlohmann::json DescribeObject(const SceneObject& object) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.GetAllComponents()) {
        components.push_back(TypeRegistry::Get().NameOf(*component));
    }
    return {{"path", object.GetPath()},
            {"active", object.IsActiveSelf()},
            {"activeInHierarchy", object.IsActiveInHierarchy()},
            {"tag", object.GetTag()},
            {"layer", object.GetLayer()},
            {"components", components}};
}

nlohmann::json DescribeTree(const Scene& scene) {
    nlohmann::json objects = nlohmann::json::array();
    for (const SceneObject* object : scene.AllObjects()) {
        objects.push_back(DescribeObject(*object));
    }
    return objects;
}

}  // namespace platform
