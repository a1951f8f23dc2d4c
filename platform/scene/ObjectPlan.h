// A scene-file object with its templates merged in; every value remembers where it was written.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/SourceLocation.h"

namespace platform {

struct PlanValue {
    nlohmann::ordered_json value;
    SourceLocation where;
};

struct ComponentPlan {
    std::string key;  // a registered type name, optionally followed by "#" and a suffix
    SourceLocation where;
    std::vector<std::pair<std::string, PlanValue>> fields;  // file order; an override keeps its field's place
};

struct ObjectPlan {
    std::string name;
    SourceLocation where;  // the outermost layer: the instance rather than its template
    std::optional<PlanValue> tag;
    std::optional<PlanValue> layer;
    std::optional<PlanValue> active;
    std::optional<PlanValue> position;
    std::optional<PlanValue> rotation;  // Euler degrees
    std::optional<PlanValue> scale;
    std::vector<ComponentPlan> components;  // attachment order
    std::vector<ObjectPlan> children;
};

}  // namespace platform
