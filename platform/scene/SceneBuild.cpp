/*
 * Turns checked plans into live objects in fixed phases. Build first checks every plan without
 * touching the scene, then creates all objects with their roots switched off, attaches components
 * and reads their fields, runs the postponed resolvers and finally restores the roots' active
 * flags. Field readers call back into this object during the component phase: AfterTree queues
 * work for the resolver phase, ReadTemplate expands a template named by a field, and the Resolve
 * methods look up paths. `field_` carries the current field's location between these calls. A
 * failure after creation removes the roots again.
 */
#include "platform/scene/SceneBuild.h"

#include <cassert>
#include <charconv>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/PlanReader.h"
#include "platform/scene/TemplateLibrary.h"

namespace platform {
namespace {

// Pairs each pose value of a plan with the setter that applies it, so that ApplyProperties can
// check and set all three in one loop.
constexpr std::pair<std::optional<PlanValue> ObjectPlan::*, void (Transform::*)(const Vec3&)> kPose[] = {
    {&ObjectPlan::position, &Transform::SetLocalPosition},
    {&ObjectPlan::rotation, &Transform::SetLocalEulerAngles},
    {&ObjectPlan::scale, &Transform::SetLocalScale},
};

bool IsRelative(std::string_view path) {
    // Only whole "." and ".." steps count, so a path such as ".Name/A" is looked up from the scene
    // root.
    return path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
}

// A root of the scene by name, for "../Name" from a root object.
Transform* FindRoot(const Scene& scene, std::string_view name) {
    for (Transform* root : scene.RootTransforms()) {
        if (root->GetSceneObject().GetName() == name) {
            return root;
        }
    }
    return nullptr;
}

// Reads "<word><index>: " off the front of `text`.
bool TakeIndex(std::string_view& text, std::string_view word, std::size_t& index) {
    if (!text.starts_with(word)) {
        return false;
    }
    const char* first = text.data() + word.size();
    const char* last = text.data() + text.size();
    // "element 2: expects a text" gives index 2 and leaves "expects a text". A sign, an
    // overflowing number or a missing ": " gives false with `text` unchanged.
    const auto [end, failure] = std::from_chars(first, last, index);
    if (failure != std::errc() ||
        !std::string_view(end, static_cast<std::size_t>(last - end)).starts_with(": ")) {
        return false;
    }
    text = std::string_view(end + 2, static_cast<std::size_t>(last - end - 2));
    return true;
}

// Where `wanted` lies within `node`, found at `at`: field readers hand on parts of the field's JSON by
// reference, so a part's address says which element it is.
bool FindWithin(const nlohmann::json& node, const nlohmann::json* wanted, const SourceLocation& at,
                SourceLocation& out) {
    // Compares addresses, not contents, so equal list elements are told apart. A copy of an
    // element is never found, and `out` then keeps what the caller put in it.
    if (&node == wanted) {
        out = at;
        return true;
    }
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (FindWithin(node[i], wanted, at.Child(i), out)) {
                return true;
            }
        }
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (FindWithin(value, wanted, at.Child(key), out)) {
                return true;
            }
        }
    }
    return false;
}

bool IsOfType(const Component& component, std::string_view typeName) {
    // Walks up the base types, so a reference to a base type accepts a component of a derived one.
    for (const ComponentType* type = TypeRegistry::Get().TypeOf(component); type != nullptr;
         type = type->base) {
        if (type->name == typeName) {
            return true;
        }
    }
    return false;
}

}  // namespace

SceneBuild::SceneBuild(Scene& scene, std::shared_ptr<TemplateLibrary> templates)
    : scene_(scene), templates_(std::move(templates)) {}

bool SceneBuild::Build(std::span<const ObjectPlan> roots, Transform* parent, std::string& error) {
    // `made_`, `roots_` and `resolvers_` belong to a single run, so each build takes a new
    // SceneBuild.
    assert(made_.empty() && "a SceneBuild builds once");
    assert((parent == nullptr || &parent->GetSceneObject().GetScene() == &scene_) &&
           "a build's parent belongs to the scene it builds into");
    // All roots are checked before the first object is created, so an error found here leaves the
    // scene as it was.
    for (const ObjectPlan& plan : roots) {
        if (!CheckObject(plan)) {
            error = error_;
            return false;
        }
    }
    std::vector<bool> rootActive;
    for (const ObjectPlan& plan : roots) {
        SceneObject& root = Create(plan, parent);
        // Create has applied the plan's own flag by now. It is saved before the root is switched
        // off, which happens before any component is attached. Children keep their own flags, as
        // the inactive root above them holds them back.
        rootActive.push_back(root.IsActiveSelf());
        root.SetActive(false);
        roots_.push_back(&root);
        CreateChildren(plan, root);
    }
    // Runs only after every object exists. `made_` points into the plans of `roots`, which
    // therefore must not change or move during the build.
    for (const auto& [plan, object] : made_) {
        if (!AttachComponents(*plan, *object)) {
            RemoveRoots();
            error = error_;
            return false;
        }
    }
    if (!RunResolvers()) {
        RemoveRoots();
        error = error_;
        return false;
    }
    // `rootActive` runs parallel to `roots_`. A root whose plan says inactive stays off.
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        roots_[i]->SetActive(rootActive[i]);
    }
    return true;
}

std::shared_ptr<const ObjectPlan> SceneBuild::ReadTemplate(const nlohmann::json& value) {
    // Starts from the whole field and narrows to the list element or member that `value` refers
    // to. Outside a field read `field_value_` is null and the field's own location is used.
    SourceLocation usedAt = field_;
    if (field_value_ != nullptr) {
        FindWithin(*field_value_, &value, field_, usedAt);
    }
    // A new reader starts with an empty template chain. CheckObject looks at field names but
    // doesn't read their values, so a template with a field naming that same template does not
    // recurse here.
    PlanReader reader(*templates_);
    auto plan = std::make_shared<ObjectPlan>();
    // `value` must hold a text, since get throws for any other kind.
    if (!reader.ReadTemplate(value.get<std::string>(), usedAt, *plan, elsewhere_failure_)) {
        return nullptr;
    }
    if (!CheckObject(*plan)) {
        // The message already has its own location, so it is kept apart for ReadField to pass on
        // whole.
        elsewhere_failure_ = error_;
        return nullptr;
    }
    return plan;
}

SceneObject* SceneBuild::ResolveObject(std::string_view path, SceneObject& from) {
    if (!IsRelative(path)) {
        return scene_.FindByPath(path);
    }
    // nullptr stands for the scene root, above the root objects.
    Transform* at = &from.GetTransform();
    // From Canvas/Menu, "../Store/Buy" goes up to Canvas and then down to Store and Buy. From a
    // root object, ".." leads to the scene root, where the next name is searched among the roots.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step == ".") {
            continue;
        }
        if (step == "..") {
            // There is nothing above the scene root, so a further ".." finds no object.
            if (at == nullptr) {
                return nullptr;
            }
            at = at->GetParent();
            continue;
        }
        at = at != nullptr ? at->Find(step) : FindRoot(scene_, step);
        // An empty step, as in "./A//B", finds nothing. A single trailing slash does no harm,
        // because the loop ends once the rest is empty.
        if (at == nullptr || step.empty()) {
            return nullptr;
        }
    }
    // A path that ends at the scene root names no object and gives nullptr.
    return at != nullptr ? &at->GetSceneObject() : nullptr;
}

Component* SceneBuild::ResolveComponent(std::string_view path, std::string_view typeName, SceneObject& from) {
    SceneObject* object = ResolveObject(path, from);
    if (object == nullptr) {
        return nullptr;
    }
    // When several components fit, the first in the object's list is taken.
    for (const auto& component : object->GetAllComponents()) {
        if (IsOfType(*component, typeName)) {
            return component.get();
        }
    }
    return nullptr;
}

void SceneBuild::AfterTree(std::function<bool(std::string& error)> resolve) {
    // Stores the current field's location, because the resolver runs after other fields have been
    // read and its error must still point at this one.
    resolvers_.push_back(Resolver{field_, std::move(resolve)});
}

bool SceneBuild::CheckObject(const ObjectPlan& plan) {
    // Without an object, ApplyProperties only checks. Both passes share its code, so what is
    // accepted here can be applied later.
    if (!ApplyProperties(plan, nullptr)) {
        return false;
    }
    for (const ComponentPlan& component : plan.components) {
        const ComponentType* type = TypeOf(component);
        if (type == nullptr) {
            return false;
        }
        for (const auto& [name, value] : component.fields) {
            if (type->FindField(name) == nullptr) {
                return Fail(value.where.Format("unknown field '" + name + "' of " + type->name));
            }
        }
    }
    for (const ObjectPlan& child : plan.children) {
        if (!CheckObject(child)) {
            return false;
        }
    }
    return true;
}

bool SceneBuild::ApplyProperties(const ObjectPlan& plan, SceneObject* object) {
    if (plan.tag) {
        if (!plan.tag->value.is_string()) {
            return Fail(plan.tag->where.Format("expects a text, got " + JsonFile::KindOf(plan.tag->value)));
        }
        if (object != nullptr) {
            object->SetTag(plan.tag->value.get<std::string>());
        }
    }
    if (plan.layer) {
        const nlohmann::ordered_json& layer = plan.layer->value;
        const bool whole = layer.is_number_integer();
        // The kind is tested first, so get runs on integers only. 32 is reported as the number
        // itself, while 3.0 is not an integer and is reported by its kind.
        if (!whole || layer.get<long long>() < 0 || layer.get<long long>() > 31) {
            return Fail(plan.layer->where.Format("expects a whole number from 0 to 31, got " +
                                                 (whole ? layer.dump() : JsonFile::KindOf(layer))));
        }
        if (object != nullptr) {
            object->SetLayer(layer.get<int>());
        }
    }
    if (plan.active) {
        if (!plan.active->value.is_boolean()) {
            return Fail(plan.active->where.Format("expects true or false, got " +
                                                  JsonFile::KindOf(plan.active->value)));
        }
        if (object != nullptr) {
            object->SetActive(plan.active->value.get<bool>());
        }
    }
    for (const auto& [member, setter] : kPose) {
        const std::optional<PlanValue>& pose = plan.*member;
        if (!pose) {
            continue;
        }
        Vec3 value{0.0f};
        std::string reason;
        // Reads into a local vector, so the transform is set only from a complete value. The three
        // numbers are written from `value[0]` on, which needs Vec3 to keep its components side by
        // side.
        if (!detail::ReadNumbers(nlohmann::json(pose->value), &value[0], 3, reason)) {
            return Fail(pose->where.Format(reason));
        }
        if (object != nullptr) {
            (object->GetTransform().*setter)(value);
        }
    }
    return true;
}

const ComponentType* SceneBuild::TypeOf(const ComponentPlan& component) {
    // "Button#2" gives "Button". Without a '#', find returns npos and substr takes the whole key.
    const std::string typeName = component.key.substr(0, component.key.find('#'));
    const ComponentType* type = TypeRegistry::Get().Find(typeName);
    if (type == nullptr) {
        Fail(component.where.Format("unknown component type '" + typeName + "'"));
        return nullptr;
    }
    if (!type->create) {
        Fail(component.where.Format("component type '" + typeName +
                                    "' is added by code only and cannot be created from a file"));
        return nullptr;
    }
    return type;
}

SceneObject& SceneBuild::Create(const ObjectPlan& plan, Transform* parent) {
    SceneObject& object = scene_.CreateObject(plan.name, parent);
    // The result is not looked at, because CheckObject has already accepted this plan.
    ApplyProperties(plan, &object);
    made_.emplace_back(&plan, &object);
    return object;
}

void SceneBuild::CreateChildren(const ObjectPlan& plan, SceneObject& object) {
    for (const ObjectPlan& child : plan.children) {
        // The child is created before the call descends, so A with children B and D, where B holds
        // C, is recorded as A, B, C, D. Components are attached in that order.
        CreateChildren(child, Create(child, &object.GetTransform()));
    }
}

bool SceneBuild::AttachComponents(const ObjectPlan& plan, SceneObject& object) {
    for (const ComponentPlan& component : plan.components) {
        // CheckObject has already found this type and its `create`, so neither is tested again.
        // The same holds for the field looked up in ReadField.
        const ComponentType* type = TypeOf(component);
        // Fields are read right after attaching, when components of later objects don't exist yet.
        // A reference to such a component has to wait for AfterTree.
        Component& attached = object.AttachComponent(type->create());
        for (const auto& [name, value] : component.fields) {
            if (!ReadField(attached, *type, name, value, object)) {
                return false;
            }
        }
    }
    return true;
}

bool SceneBuild::ReadField(Component& component, const ComponentType& type, const std::string& name,
                           const PlanValue& value, SceneObject& owner) {
    const ComponentField* field = type.FindField(name);
    // Both members are set before the reader runs, since it may call AfterTree or ReadTemplate.
    // Clearing the old failure keeps an earlier message from replacing this field's reason.
    field_ = value.where;
    elsewhere_failure_.clear();
    FieldSite site{owner, *this};
    // Readers take the unordered JSON type, so they get a converted copy. `field_value_` must
    // point at this copy, whose parts they pass to ReadTemplate, and is reset before the copy goes
    // out of scope.
    const nlohmann::json converted(value.value);
    field_value_ = &converted;
    std::string reason;
    const bool read = field->read(component, converted, site, reason);
    field_value_ = nullptr;
    if (read) {
        return true;
    }
    return Fail(elsewhere_failure_.empty() ? FieldError(value.where, reason) : elsewhere_failure_);
}

bool SceneBuild::RunResolvers() {
    // By index and moved out: a resolver may ask for another one, which grows the list.
    for (std::size_t i = 0; i < resolvers_.size(); ++i) {
        const SourceLocation where = resolvers_[i].where;
        const std::function<bool(std::string&)> resolve = std::move(resolvers_[i].resolve);
        // A resolver queued by this one through AfterTree then reports at the same field. The size
        // is read anew on each pass, so it still runs in this loop.
        field_ = where;
        std::string reason;
        if (!resolve(reason)) {
            return Fail(FieldError(where, reason));
        }
    }
    return true;
}

void SceneBuild::RemoveRoots() {
    for (SceneObject* root : roots_) {
        scene_.Destroy(*root);
    }
    // After a failed build Roots() is empty and hands out no object that is due for destruction.
    roots_.clear();
}

bool SceneBuild::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

std::string SceneBuild::FieldError(SourceLocation where, std::string_view reason) {
    std::size_t index = 0;
    // Nested prefixes are taken from the outside in: "element 2: element 0: expects a text"
    // extends the location by 2, then by 0, and formats only "expects a text".
    while (TakeIndex(reason, "element ", index) || TakeIndex(reason, "listener ", index)) {
        where = where.Child(index);
    }
    return where.Format(reason);
}

}  // namespace platform
