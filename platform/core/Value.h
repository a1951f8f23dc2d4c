// The argument a bound or by-name operation receives: nothing, a number, a text or a reference.
#pragma once

#include <string>
#include <variant>

#include "platform/core/Ref.h"

namespace platform {

class Component;
class SceneObject;

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>, Ref<Component>>;

// A short description of the value's kind ("none", "int", ...), for error messages.
const char* ValueKindName(const Value& value);

}  // namespace platform
