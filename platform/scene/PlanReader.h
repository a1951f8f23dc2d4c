// Turns scene-file objects into ObjectPlans: checks their shape and merges each over its template.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/ObjectPlan.h"

namespace platform {

class TemplateLibrary;

// Merge rule of an instance over its template: objects merge key by key, "components" per component key and
// then per field, "children" by child name (children the template lacks are appended in order); every other
// value, arrays included, is replaced. A template may use a template; a cycle is an error.
class PlanReader {
public:
    // Objects and their children nest at most this deep, counted from a file's root object (or the root of a
    // template copy) through the children its templates bring.
    static constexpr std::size_t kMaxObjectDepth = 32;
    // A template is built on at most this many templates, one using the next.
    static constexpr std::size_t kMaxTemplateDepth = 16;

    explicit PlanReader(TemplateLibrary& templates) : templates_(templates) {}

    // One object of a file (its "name" is required), found at `where`.
    bool ReadObject(const nlohmann::ordered_json& object, const SourceLocation& where, ObjectPlan& out,
                    std::string& error);
    // Template `name` as an object of its own, named at `usedAt`; without a "name" it takes the template's.
    bool ReadTemplate(const std::string& name, const SourceLocation& usedAt, ObjectPlan& out,
                      std::string& error);

private:
    bool Apply(ObjectPlan& target, const nlohmann::ordered_json& layer, const SourceLocation& where,
               bool nameRequired);
    bool ApplyTemplate(ObjectPlan& target, const std::string& name, const SourceLocation& usedAt,
                       const SourceLocation& reportAt);
    bool ApplyKey(ObjectPlan& target, const std::string& key, const nlohmann::ordered_json& value,
                  const SourceLocation& where);
    bool ApplyName(ObjectPlan& target, const nlohmann::ordered_json& value, const SourceLocation& where);
    bool ApplyComponents(ObjectPlan& target, const nlohmann::ordered_json& value,
                         const SourceLocation& where);
    bool ApplyChildren(ObjectPlan& target, const nlohmann::ordered_json& value, const SourceLocation& where);
    bool Fail(const SourceLocation& where, const std::string& reason);

    TemplateLibrary& templates_;
    std::vector<std::string> expanding_;  // templates being applied, outermost first, to catch cycles
    std::size_t depth_ = 0;               // children levels below the object being read
    std::string error_;
};

}  // namespace platform
