// A scene-file object with its templates merged in; every value remembers where it was written.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/SourceLocation.h"

namespace platform {

struct SpecValue {
    nlohmann::ordered_json value;
    SourceLocation where;
};

struct ComponentSpec {
    std::string key;  // a registered type name, optionally followed by "#" and a suffix
    SourceLocation where;
    std::vector<std::pair<std::string, SpecValue>> fields;  // file order; an override keeps its field's place
};

struct ObjectSpec {
    std::string name;
    SourceLocation where;  // the outermost layer: the instance rather than its template
    std::optional<SpecValue> tag;
    std::optional<SpecValue> layer;
    std::optional<SpecValue> active;
    std::optional<SpecValue> position;
    std::optional<SpecValue> rotation;  // Euler degrees
    std::optional<SpecValue> scale;
    std::vector<ComponentSpec> components;  // attachment order
    std::vector<ObjectSpec> children;
};

}  // namespace platform
