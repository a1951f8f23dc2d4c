// Loaded objects and their component fields shown back as JSON, for automation and diagnostics.
#pragma once

#include <nlohmann/json.hpp>

namespace platform {

class Component;
class Scene;
class SceneObject;

// {"type": "Button", "enabled": true, "fields": {...}}: every field a scene file may set, its type's and its
// base types', as the field writes itself.
nlohmann::json DescribeComponent(const Component& component);
// {"path", "active", "activeInHierarchy", "tag", "layer", "components": [type names in attachment order]}.
nlohmann::json DescribeObject(const SceneObject& object);
// DescribeObject of every object, depth first in root and child order.
nlohmann::json DescribeTree(const Scene& scene);

}  // namespace platform
