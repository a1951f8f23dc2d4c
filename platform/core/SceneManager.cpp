/*
 * Looks scenes up by name, builds them and swaps them in when ApplyPending runs. Load and
 * LoadAsync only check that a builder can be found and note the request; ApplyPending later has
 * Build fill a fresh Scene and hands it to Activate, which tears the old scene down before
 * starting the new one. A failed build leaves the current scene running, with the reason kept by
 * RecordFailure.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"

namespace platform {

void AsyncSceneLoad::Fail(std::string reason) {
    failure_reason_ = std::move(reason);
    failed_ = true;
    done_ = true;
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void SceneManager::Register(std::string name, std::function<bool(Scene&)> builder) {
    Register(std::move(name), [builder = std::move(builder)](Scene& scene, std::string& error) {
        if (builder(scene)) {
            return true;
        }
        error = "its builder failed";
        return false;
    });
}

void SceneManager::SetFallbackSource(SceneSource source) {
    fallback_ = std::move(source);
}

// Registered builders win; the fallback source is asked only for other names. The builder is
// returned as a copy, so registering the same name again while it runs does not disturb it.
std::optional<SceneBuilder> SceneManager::FindBuilder(std::string_view name, std::string& missing) const {
    if (auto found = builders_.find(name); found != builders_.end()) {
        return found->second;
    }
    std::optional<SceneBuilder> builder = fallback_ ? fallback_(name, missing) : std::nullopt;
    if (!builder && missing.empty()) {
        missing = "no scene has that name";
    }
    return builder;
}

bool SceneManager::Has(std::string_view name) const {
    std::string ignored;
    return FindBuilder(name, ignored).has_value();
}

void SceneManager::RecordFailure(std::string_view name, std::string_view reason) {
    Log::Error("cannot load scene '" + std::string(name) + "': " + std::string(reason) +
               (current_ ? "; staying in '" + CurrentName() + "'" : ""));
    last_failure_ = SceneLoadFailure{std::string(name), std::string(reason)};
}

bool SceneManager::Load(std::string_view name) {
    std::string missing;
    if (!FindBuilder(name, missing)) {
        RecordFailure(name, missing);
        return false;
    }
    // Overwrites an earlier request: Load of A and then B before the next ApplyPending builds only
    // B.
    pending_ = std::string(name);
    return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadAsync(std::string_view name) {
    auto load = std::shared_ptr<AsyncSceneLoad>(new AsyncSceneLoad(std::string(name)));
    std::string missing;
    if (!FindBuilder(name, missing)) {
        RecordFailure(name, missing);
        load->Fail(missing);
        return load;
    }
    if (pending_async_ && !pending_async_->done_) {
        Log::Warning("scene load of '" + pending_async_->scene_name_ + "' replaced by a load of '" +
                     std::string(name) + "'");
        // Whoever holds the replaced load would otherwise wait forever, since ApplyPending follows
        // just the latest one.
        pending_async_->Fail("replaced by a load of '" + std::string(name) + "'");
    }
    pending_async_ = load;
    return load;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name, std::string& reason) {
    auto scene = std::make_unique<Scene>(name);
    std::optional<SceneBuilder> builder = FindBuilder(name, reason);
    if (!builder || !(*builder)(*scene, reason)) {
        RecordFailure(name, reason);
        return nullptr;
    }
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> next) {
    if (current_) {
        if (on_unload_) {
            on_unload_(*current_);
        }
        current_->Unload();
        current_.reset();
    }
    // Set before Start, so code run by Start already finds the new scene through Current.
    current_ = std::move(next);
    current_->Start();
    if (on_start_) {
        on_start_(*current_);
    }
}

void SceneManager::ApplyPending() {
    if (pending_) {
        const std::string name = *pending_;
        // Cleared before building, so a Load made by the builder or the starting scene stays
        // queued for the next call.
        pending_.reset();
        std::string reason;
        if (auto scene = Build(name, reason)) {
            Activate(std::move(scene));
        }
    }
    if (!pending_async_) {
        return;
    }
    AsyncSceneLoad& load = *pending_async_;
    // Preparation and activation take separate calls: with one call per frame, a load asked for in
    // frame 10 is built at its end and replaces the scene at the end of frame 11 at the earliest.
    if (!load.prepared_) {
        std::string reason;
        load.prepared_ = Build(load.scene_name_, reason);
        if (!load.prepared_) {
            load.Fail(std::move(reason));
            pending_async_.reset();
            return;
        }
        load.progress_ = 0.9f;
        // Activation waits at least one frame after preparation, as a real load would.
        return;
    }
    if (load.allow_activation_) {
        Activate(std::move(load.prepared_));
        load.progress_ = 1.0f;
        load.done_ = true;
        pending_async_.reset();
    }
}

void SceneManager::SetCallbacks(SceneCallback onUnload, SceneCallback onStart) {
    on_unload_ = std::move(onUnload);
    on_start_ = std::move(onStart);
}

void SceneManager::UnloadCurrent() {
    // Dropped first, so a later ApplyPending does not bring up a scene asked for before this call.
    pending_.reset();
    pending_async_.reset();
    if (current_) {
        if (on_unload_) {
            on_unload_(*current_);
        }
        current_->Unload();
        current_.reset();
    }
}

}  // namespace platform
