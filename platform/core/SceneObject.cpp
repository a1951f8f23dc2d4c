/*
 * Keeps the active state of a tree of scene objects and turns it into component callbacks.
 * SetActive and ChangeParent lead to RefreshActivation, which derives active_in_hierarchy_ from
 * the scene, the object's own flag and the parent's, and runs Activate or Deactivate only on a
 * change; both then refresh the children. Attach brings a late component up to the object's
 * present state. Callbacks can alter the tree in the middle of a walk, so flags are set before the
 * calls and read again after them.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer <= 31 && "layers run from 0 to 31");
    // Still holds the range where assert is compiled out: 40 becomes 31 and -1 becomes 0.
    layer_ = std::clamp(layer, 0, 31);
}

void SceneObject::SetActive(bool active) {
    if (active_self_ == active) {
        return;
    }
    active_self_ = active;
    RefreshActivation();
}

std::string SceneObject::GetPath() const {
    std::string path = name_;
    for (const Transform* step = transform_.GetParent(); step != nullptr; step = step->GetParent()) {
        path = step->GetSceneObject().GetName() + "/" + path;
    }
    return path;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.owner_ = this;
    components_.push_back(std::move(component));
    scene_.Register(attached);
    if (active_in_hierarchy_) {
        // Marked before the call, so if OnCreate switches the object off and on again, Activate
        // does not create the component twice.
        attached.created_ = true;
        attached.OnCreate();
        // OnCreate may have deactivated the object or already made the component live, so the
        // state is read afresh.
        if (active_in_hierarchy_ && attached.enabled_ && !attached.live_) {
            attached.SetLive(true);
        }
    }
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    assert(component != nullptr && "AttachComponent needs a component");
    Component& attached = *component;
    Attach(std::move(component));
    return attached;
}

void SceneObject::ChangeParent(Transform* parent) {
    if (transform_.parent_ != nullptr) {
        transform_.DetachFromParent();
    } else {
        // A transform without a parent is listed in the scene's roots; leaving that entry would
        // put it in two lists at once.
        std::erase(scene_.roots_, &transform_);
    }
    transform_.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(&transform_);
    } else {
        scene_.roots_.push_back(&transform_);
    }
    transform_.MarkMoved();
    scene_.NoteStructureChange();
    RefreshActivation();
}

void SceneObject::RefreshActivation() {
    const Transform* parent = transform_.GetParent();
    const bool parentActive = parent == nullptr || parent->GetSceneObject().active_in_hierarchy_;
    const bool shouldBeActive = scene_.IsRunning() && !scene_.unloading_ && active_self_ && parentActive;
    // Descendants depend on what lies above them through this flag, so an unchanged value ends the
    // walk here.
    if (shouldBeActive == active_in_hierarchy_) {
        return;
    }
    if (shouldBeActive) {
        Activate();
    } else {
        Deactivate();
    }
}

void SceneObject::Activate() {
    active_in_hierarchy_ = true;
    // Index loops: a callback may attach components or re-parent children while we walk.
    for (std::size_t i = 0; i < components_.size() && active_in_hierarchy_; ++i) {
        Component& component = *components_[i];
        if (!component.created_) {
            component.created_ = true;
            component.OnCreate();
        }
        if (active_in_hierarchy_ && component.enabled_ && !component.live_ && !component.destroying_) {
            component.SetLive(true);
        }
    }
    const std::vector<Transform*> children = transform_.GetChildren();
    for (Transform* child : children) {
        // If a callback switched this object off, Deactivate has already dealt with the children.
        if (!active_in_hierarchy_) {
            return;
        }
        child->GetSceneObject().RefreshActivation();
    }
}

void SceneObject::Deactivate() {
    active_in_hierarchy_ = false;
    Scheduler& scheduler = Engine::Current().GetScheduler();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.live_) {
            component.SetLive(false);
        }
        // Done for components that are not live too: a disabled one can still hold routines and
        // timed calls, which the scheduler merely pauses.
        scheduler.StopAll(component);
        scheduler.CancelAll(component);
    }
    const std::vector<Transform*> children = transform_.GetChildren();
    for (Transform* child : children) {
        child->GetSceneObject().RefreshActivation();
    }
}

int SceneObject::SendMessage(std::string_view operation, const Value& argument) {
    int received = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        // Neither the active nor the enabled flag is looked at here, so components of an inactive
        // object receive messages too.
        if (const ComponentOperation* found = TypeRegistry::Get().FindOperation(component, operation)) {
            found->Call(component, argument);
            ++received;
        }
    }
    return received;
}

}  // namespace platform
