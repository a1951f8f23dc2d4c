// One loaded scene: owns its objects, walks its components through the frame stages and defers destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Component;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name_; }

    // A new object at the root (or under `parent`), active by default. In a running scene it is live at once.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Requests destruction of an object and its subtree (or of one component) at the end of the frame,
    // or after `delay` seconds of game time. Requests for something already going are ignored.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component);

    std::vector<Transform*>& RootTransforms() { return roots_; }
    const std::vector<Transform*>& RootTransforms() const { return roots_; }

    // The first active object with this name, or for a path "A/B/C" the object at that path from a root.
    SceneObject* FindObject(std::string_view nameOrPath) const;
    // The object at exactly this path from a root ("Canvas" or "Canvas/Menu/Play"), active or not.
    SceneObject* FindByPath(std::string_view path) const;
    // Every object, depth first in root and child order.
    std::vector<SceneObject*> AllObjects() const;

    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (const Transform* root : roots_) {
            if (T* match = root->GetSceneObject().GetComponentInChildren<T>(includeInactive)) {
                return match;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const Transform* root : roots_) {
            for (T* match : root->GetSceneObject().GetComponentsInChildren<T>(includeInactive)) {
                found.push_back(match);
            }
        }
        return found;
    }

    // The live components of type T (Component::IsActiveAndEnabled), depth first in root and child order as
    // FindComponents gives them. The scene keeps one list per type and walks its tree for it again only after
    // its structure changed (GetStructureVersion), so asking every frame costs nothing while nothing comes,
    // goes or moves in the tree. The list is the scene's: copy it before changing the scene while going
    // through it.
    template <typename T>
    const std::vector<T*>& FindLive() const {
        std::unique_ptr<LiveListBase>& slot = live_lists_[std::type_index(typeid(T))];
        if (slot == nullptr) {
            slot = std::make_unique<LiveList<T>>();
        }
        auto& list = static_cast<LiveList<T>&>(*slot);
        if (!list.found || list.version != structure_version_) {
            list.items.clear();
            for (T* component : FindComponents<T>()) {
                if (component->IsActiveAndEnabled()) {
                    list.items.push_back(component);
                }
            }
            list.version = structure_version_;
            list.found = true;
        }
        return list.items;
    }

    // Makes the scene live: every object active in the hierarchy is activated (OnCreate, OnEnable).
    void Start();
    bool IsRunning() const { return running_; }

    // Frame stages, called by the Engine.
    void RunFirstFrameCalls();
    void RunPhysicsStep();
    void RunFrame();
    void RunLateFrame();
    // Carries out the destruction requests of this frame.
    void FlushDestroyed();
    // Destroys everything (OnDisable, OnDestroy) ahead of unloading.
    void Unload();

    std::size_t ComponentCount() const { return components_.size(); }

    // Changes whenever a component becomes live or stops being live, or an object changes its parent or its
    // place among its siblings: what was found by walking the scene is still right while it stays the same.
    std::uint64_t GetStructureVersion() const { return structure_version_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    void NoteStructureChange() { ++structure_version_; }

    struct LiveListBase {
        virtual ~LiveListBase() = default;
        std::uint64_t version = 0;
        bool found = false;
    };
    template <typename T>
    struct LiveList : LiveListBase {
        std::vector<T*> items;
    };

    // The components a stage calls, as their places in components_ in attachment order: the live ones, but
    // for those whose hook for the stage turned out to be Component's empty one.
    struct StageCalls {
        unsigned char stage;  // Component::kFrameStage and the like
        std::vector<std::uint32_t> places;
        std::uint64_t edits = 0;  // changes with every place added or removed, for the walk under way
    };

    void Register(Component& component);
    void QueueFirstFrame(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    // Adds a component that became live to the stages that call it, or removes one that stopped being live.
    void NoteLive(const Component& component);
    static void Leave(StageCalls& calls, std::uint32_t place);
    template <typename Call>
    void RunStage(StageCalls& calls, Call&& call);
    // Closes the gaps the destroyed components left in components_, moving the stages' places with them.
    void CloseGaps();

    std::string name_;
    bool running_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;  // attachment order; nullptr where one was destroyed
    StageCalls physics_calls_{Component::kPhysicsStage, {}};
    StageCalls frame_calls_{Component::kFrameStage, {}};
    StageCalls late_frame_calls_{Component::kLateFrameStage, {}};
    std::vector<std::uint32_t> moved_places_;  // CloseGaps' scratch, kept for its storage
    std::vector<Ref<Component>> first_frame_queue_;
    std::vector<Ref<SceneObject>> doomed_objects_;
    std::vector<Ref<Component>> doomed_components_;
    std::uint64_t structure_version_ = 0;
    mutable std::unordered_map<std::type_index, std::unique_ptr<LiveListBase>> live_lists_;
};

}  // namespace platform
