/*
 * Owns a scene's objects in one flat list while transforms link them into a tree, and drives their
 * components through the frame stages. Register gives each component a place in components_,
 * NoteLive files live ones by place into the sorted stage lists, and RunStage walks those lists.
 * Destroy marks and queues; FlushDestroyed later does the removal, and CloseGaps then renumbers
 * the places. That renumbering would upset a stage walk under way, so the flush belongs between
 * stages.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

// Appends a parent ahead of its descendants. AllObjects gets its depth-first order from this, and
// DestroyNow reads the result backwards to reach children first.
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().GetChildren()) {
        CollectSubtree(child->GetSceneObject(), out);
    }
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Unload clears running_, so a scene already unloaded does not go through its teardown a
    // second time here.
    if (running_) {
        Unload();
    }
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.transform_.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(&object.transform_);
    } else {
        roots_.push_back(&object.transform_);
    }
    object.RefreshActivation();
    return object;
}

void Scene::Destroy(SceneObject& object, float delay) {
    if (object.destroying_) {
        return;
    }
    if (delay > 0.0f) {
        // The weak reference lets the delayed call do nothing if the object is gone by then.
        // Otherwise it comes back here without a delay and joins the ordinary queue.
        Ref<SceneObject> target(&object);
        Engine::Current().GetScheduler().ScheduleDetached(delay, [target] {
            if (SceneObject* alive = target.Get()) {
                alive->GetScene().Destroy(*alive);
            }
        });
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Marking the whole subtree makes later requests for a child return early. Queuing the top
    // object is enough, since DestroyNow takes its descendants along.
    for (SceneObject* doomed : subtree) {
        doomed->destroying_ = true;
    }
    doomed_objects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroying_) {
        return;
    }
    component.destroying_ = true;
    doomed_components_.emplace_back(&component);
}

SceneObject* Scene::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->GetSceneObject().GetName() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return &root->GetSceneObject();
        }
        // Roots may share a name: for "A/B", a first root A without a B is passed over and the
        // next root A is tried.
        if (Transform* found = root->Find(path.substr(slash + 1))) {
            return &found->GetSceneObject();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindObject(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        return FindByPath(nameOrPath);
    }
    for (SceneObject* object : AllObjects()) {
        if (object->IsActiveInHierarchy() && object->GetName() == nameOrPath) {
            return object;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (Transform* root : roots_) {
        CollectSubtree(root->GetSceneObject(), all);
    }
    return all;
}

void Scene::Start() {
    running_ = true;
    // Activation can run component code that creates root objects, which would invalidate
    // iterators into roots_, so the walk uses a copy.
    const std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) {
        root->GetSceneObject().RefreshActivation();
    }
}

void Scene::Register(Component& component) {
    // Places grow in attachment order, so keeping the stage lists sorted by place also keeps their
    // calls in that order.
    component.place_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(&component);
}

void Scene::NoteLive(const Component& component) {
    for (StageCalls* calls : {&physics_calls_, &frame_calls_, &late_frame_calls_}) {
        if (!component.live_) {
            Leave(*calls, component.place_);
            continue;
        }
        if ((component.empty_stages_ & calls->stage) != 0) {
            continue;
        }
        // The binary search finds where the place belongs and whether it is there already, so a
        // repeated notice adds no duplicate and does not count as an edit.
        const auto at = std::lower_bound(calls->places.begin(), calls->places.end(), component.place_);
        if (at == calls->places.end() || *at != component.place_) {
            calls->places.insert(at, component.place_);
            ++calls->edits;
        }
    }
}

void Scene::Leave(StageCalls& calls, std::uint32_t place) {
    const auto at = std::lower_bound(calls.places.begin(), calls.places.end(), place);
    if (at != calls.places.end() && *at == place) {
        calls.places.erase(at);
        ++calls.edits;
    }
}

void Scene::QueueFirstFrame(Component& component) {
    first_frame_queue_.emplace_back(&component);
}

template <typename Call>
void Scene::RunStage(StageCalls& calls, Call&& call) {
    // Components attached during the walk join the next frame. One that a call enables or disables ahead of
    // the walk is called or passed over as it is when the walk gets there: after any change to the list, the
    // walk goes on from the first place past the component it last called.
    const auto attached = static_cast<std::uint32_t>(components_.size());
    std::size_t next = 0;
    while (next < calls.places.size() && calls.places[next] < attached) {
        const std::uint32_t place = calls.places[next];
        const std::uint64_t edits = calls.edits;
        Component* component = components_[place];
        if (component != nullptr && component->live_ && component->started_) {
            call(*component);
            if ((component->empty_stages_ & calls.stage) != 0) {
                Leave(calls, place);
            }
        }
        // If places {2, 5, 7} lose 5 during its own call, index 1 already holds 7, and stepping to
        // 2 would miss it. Searching for the first place above 5 gives index 1 again.
        next =
            calls.edits == edits
                ? next + 1
                : static_cast<std::size_t>(std::upper_bound(calls.places.begin(), calls.places.end(), place) -
                                           calls.places.begin());
    }
}

void Scene::RunFirstFrameCalls() {
    std::vector<Ref<Component>> due;
    // Swapping empties the queue before any callback runs, so components queued by OnFirstFrame
    // wait for the next run. An entry that is not live now is dropped without being marked as
    // started.
    due.swap(first_frame_queue_);
    for (const Ref<Component>& ref : due) {
        Component* component = ref.Get();
        if (component != nullptr && component->live_ && !component->started_) {
            component->started_ = true;
            component->OnFirstFrame();
        }
    }
}

void Scene::RunPhysicsStep() {
    RunStage(physics_calls_, [](Component& component) { component.OnPhysicsStep(); });
}

void Scene::RunFrame() {
    RunStage(frame_calls_, [](Component& component) { component.OnFrame(); });
}

void Scene::RunLateFrame() {
    RunStage(late_frame_calls_, [](Component& component) { component.OnLateFrame(); });
}

void Scene::FlushDestroyed() {
    // Destruction callbacks may ask for more destruction: keep going until nothing is left.
    const bool any = !doomed_objects_.empty() || !doomed_components_.empty();
    while (!doomed_objects_.empty() || !doomed_components_.empty()) {
        // Each batch is moved out first, so requests made by callbacks land in the emptied member
        // lists and are picked up by a later pass. References to targets that went with an earlier
        // one in the batch read as absent and are skipped.
        std::vector<Ref<Component>> components;
        components.swap(doomed_components_);
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyNow(*component);
            }
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(doomed_objects_);
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
    if (any) {
        CloseGaps();
    }
}

// Renumbers the survivors without changing their order. For components_ {A, null, C},
// moved_places_ becomes {0, 1, 1} and C gets place 1, so stage places {0, 2} turn into {0, 1}.
void Scene::CloseGaps() {
    moved_places_.resize(components_.size());
    std::uint32_t kept = 0;
    for (std::size_t place = 0; place < components_.size(); ++place) {
        moved_places_[place] = kept;
        if (components_[place] != nullptr) {
            components_[place]->place_ = kept++;
        }
    }
    for (StageCalls* calls : {&physics_calls_, &frame_calls_, &late_frame_calls_}) {
        // Dead places must go before the remapping, as a gap maps to the same number as the next
        // survivor. Both steps read old indexes, which is why components_ itself is compacted
        // last.
        std::erase_if(calls->places, [this](std::uint32_t place) { return components_[place] == nullptr; });
        for (std::uint32_t& place : calls->places) {
            place = moved_places_[place];
        }
    }
    std::erase(components_, nullptr);
}

void Scene::DestroyNow(Component& component) {
    Scheduler& scheduler = Engine::Current().GetScheduler();
    if (component.live_) {
        component.SetLive(false);
    }
    scheduler.StopAll(component);
    scheduler.CancelAll(component);
    if (component.created_) {
        component.OnDestroy();
    }
    // The slot is emptied, not erased, so the places of other components stay right until
    // CloseGaps.
    components_[component.place_] = nullptr;
    auto& owned = component.owner_->components_;
    auto found =
        std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (found != owned.end()) {
        // Dropping the token first makes references read as absent while the component's
        // destructor runs.
        component.life_.reset();
        owned.erase(found);
    }
}

void Scene::DestroyNow(SceneObject& object) {
    if (object.active_in_hierarchy_) {
        object.Deactivate();
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Children go first, as they were created after (or under) their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        auto& components = (*it)->components_;
        // Indexing with a fresh size check keeps the loop valid if OnDestroy adds a component to
        // the same object.
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i]->created_) {
                components[i]->OnDestroy();
            }
        }
    }
    if (object.transform_.parent_ != nullptr) {
        object.transform_.DetachFromParent();
    } else {
        std::erase(roots_, &object.transform_);
    }
    // The set lets one pass over objects_ remove the whole subtree. Before that pass, the loop
    // below drops all the life tokens, so a destructor that follows a reference to another object
    // of the subtree finds it absent.
    std::unordered_set<const SceneObject*> gone(subtree.begin(), subtree.end());
    for (SceneObject* doomed : subtree) {
        doomed->life_.reset();
        for (auto& component : doomed->components_) {
            component->life_.reset();
            components_[component->place_] = nullptr;
        }
    }
    std::erase_if(objects_, [&](const auto& owned) { return gone.count(owned.get()) > 0; });
}

void Scene::Unload() {
    unloading_ = true;
    // DestroyNow erases each root from roots_, so the loop needs its own copy.
    const std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) {
        DestroyNow(root->GetSceneObject());
    }
    // Requests still queued, including those made by the teardown callbacks, are discarded because
    // their targets were destroyed with the roots.
    doomed_objects_.clear();
    doomed_components_.clear();
    first_frame_queue_.clear();
    components_.clear();
    running_ = false;
}

}  // namespace platform
