// Builds ObjectPlans into a scene: the object tree first, then components with their fields, then the
// references, which may point forward.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/scene/ObjectPlan.h"

namespace platform {

class Scene;
class SceneObject;
class TemplateLibrary;
class Transform;
struct ComponentType;

// One build, for one scene file or one template copy. Roots are held inactive until every reference is
// resolved and then take their own active flag, so in a running scene no component is called before all
// fields are set. Paths in references: from the scene root ("Canvas/Store/Buy"), or from the field's object
// when they start with "./" or "../"; inactive objects are found too.
class SceneBuild final : public FieldLoadContext {
public:
    SceneBuild(Scene& scene, std::shared_ptr<TemplateLibrary> templates);

    // Builds `roots` under `parent` (nullptr: at the scene root). On failure the built roots are destroyed
    // (at the end of the frame, as any destruction) and `error` is the whole message.
    bool Build(std::span<const ObjectPlan> roots, Transform* parent, std::string& error);
    const std::vector<SceneObject*>& Roots() const { return roots_; }

    // For template fields: the template named by `value` (the field's JSON or a part of it, such as a list
    // element) expanded and checked, or nullptr when it is broken; the message then stands for the field's
    // error.
    std::shared_ptr<const ObjectPlan> ReadTemplate(const nlohmann::json& value);
    const std::shared_ptr<TemplateLibrary>& Templates() const { return templates_; }

    SceneObject* ResolveObject(std::string_view path, SceneObject& from) override;
    Component* ResolveComponent(std::string_view path, std::string_view typeName, SceneObject& from) override;
    void AfterTree(std::function<bool(std::string& error)> resolve) override;

private:
    struct Resolver {
        SourceLocation where;
        std::function<bool(std::string& error)> resolve;
    };

    // What can be known before anything is built: poses, tags, layers, active flags, component types and
    // field names.
    bool CheckObject(const ObjectPlan& plan);
    bool ApplyProperties(const ObjectPlan& plan, SceneObject* object);
    const ComponentType* TypeOf(const ComponentPlan& component);
    SceneObject& Create(const ObjectPlan& plan, Transform* parent);
    void CreateChildren(const ObjectPlan& plan, SceneObject& object);
    bool AttachComponents(const ObjectPlan& plan, SceneObject& object);
    bool ReadField(Component& component, const ComponentType& type, const std::string& name,
                   const PlanValue& value, SceneObject& owner);
    bool RunResolvers();
    void RemoveRoots();
    bool Fail(std::string message);
    // A field reader's reason, with the list indices it names ("element 2: ", "listener 0: ") moved into
    // the pointer.
    static std::string FieldError(SourceLocation where, std::string_view reason);

    Scene& scene_;
    std::shared_ptr<TemplateLibrary> templates_;
    std::vector<SceneObject*> roots_;
    std::vector<std::pair<const ObjectPlan*, SceneObject*>> made_;  // depth first, parents before children
    std::vector<Resolver> resolvers_;
    SourceLocation field_;                         // the field being read or resolved
    const nlohmann::json* field_value_ = nullptr;  // the JSON handed to the field being read
    std::string elsewhere_failure_;                // a field's whole message that names a place of its own
    std::string error_;
};

}  // namespace platform
