// A component field naming a template, from which code builds copies into the running scene (spawned
// prisoners, generated buttons).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/FieldTraits.h"

namespace platform {

class Scene;
class SceneObject;
class TemplateLibrary;
class Transform;
struct ObjectPlan;

// Holds the named template merged and checked when the scene file was read; value errors (a wrong field
// type, a reference that does not resolve) can only show when a copy is built.
class SceneTemplate {
public:
    SceneTemplate() = default;
    SceneTemplate(std::string name, std::shared_ptr<const ObjectPlan> plan,
                  std::shared_ptr<TemplateLibrary> templates);

    bool IsSet() const { return plan_ != nullptr; }
    const std::string& GetName() const { return name_; }

    // Builds a copy under `parent` (nullptr: at the scene root). The copy's root is held inactive until its
    // fields are read and its references resolved (relative paths from the copy's own objects, others from
    // the scene root), then takes the template's active flag, which in a running scene starts its components.
    // Returns the root, or nullptr after logging why; a failed copy is removed at the end of the frame.
    SceneObject* Instantiate(Scene& scene, Transform* parent = nullptr) const;

private:
    std::string name_;
    std::shared_ptr<const ObjectPlan> plan_;
    std::shared_ptr<TemplateLibrary> templates_;  // for template fields inside the copy
};

// In a scene file the field is the template's name, or null for none.
template <>
struct FieldTraits<SceneTemplate> {
    static constexpr const char* kKind = "template";
    static bool Read(const nlohmann::json& v, SceneTemplate& out, FieldSite& site, std::string& error);
    static nlohmann::json Write(const SceneTemplate& v);
};

}  // namespace platform
