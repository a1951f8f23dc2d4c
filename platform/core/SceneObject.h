// A named node of a scene: tag, layer, active flags, a transform and the components attached to it.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"

namespace platform {

class Component;
class Scene;

// Created and owned by a Scene (Scene::CreateObject); destroyed through Scene::Destroy, which takes effect
// at the end of the frame. Activation contract:
// - an object is active in the hierarchy when it and all its parents are active;
// - when it becomes active in the hierarchy (and its scene is running), its subtree is walked parent first,
//   each object's components in attachment order: a component not yet created gets OnCreate, then an enabled
//   one gets OnEnable;
// - when it stops being active, the same walk calls OnDisable on the enabled components and ends their
//   routines and timed calls.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int GetLayer() const { return layer_; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return active_self_; }
    bool IsActiveInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return scene_; }
    // Slash-separated names from the scene root ("Canvas/Store/Buy").
    std::string GetPath() const;

    // Attaches a new component. On an object that is already active in a running scene, its OnCreate (and
    // OnEnable when enabled) run before this returns.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // Attaches a component made elsewhere (a registered type's factory, for scene files); same contract as
    // AddComponent.
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    // This object first, then its parents up to the root; only objects active in the hierarchy unless
    // `includeInactive`.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* step = &transform_; step != nullptr; step = step->GetParent()) {
            const SceneObject& object = step->GetSceneObject();
            if (includeInactive || object.IsActiveInHierarchy()) {
                if (T* match = object.GetComponent<T>()) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    // This object first, then its descendants depth first in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return nullptr;
        }
        if (T* match = GetComponent<T>()) {
            return match;
        }
        for (const Transform* child : transform_.GetChildren()) {
            if (T* match = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) {
                return match;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components_; }

    // Calls the operation named `operation` on every component of this object whose type offers it.
    // No receiver is no error. Returns the number of components that received it.
    int SendMessage(std::string_view operation, const Value& argument = {});

    const LifeToken& GetLifeToken() const { return life_; }
    // True from the moment Destroy was requested until the object is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return;
        }
        for (T* match : GetComponents<T>()) {
            found.push_back(match);
        }
        for (const Transform* child : transform_.GetChildren()) {
            child->GetSceneObject().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void ChangeParent(Transform* parent);
    // Re-evaluates active-in-hierarchy for this subtree after a change of own flag, parent or scene state.
    void RefreshActivation();
    void Activate();
    void Deactivate();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // set once the scene runs
    bool destroying_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_ = std::make_shared<const bool>(true);
};

}  // namespace platform
