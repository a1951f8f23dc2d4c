#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"

namespace platform {

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void SceneManager::SetFallbackSource(std::function<std::optional<SceneBuilder>(std::string_view)> source) {
    fallback_ = std::move(source);
}

std::optional<SceneBuilder> SceneManager::FindBuilder(std::string_view name) const {
    if (auto found = builders_.find(name); found != builders_.end()) {
        return found->second;
    }
    return fallback_ ? fallback_(name) : std::nullopt;
}

bool SceneManager::Has(std::string_view name) const {
    return FindBuilder(name).has_value();
}

bool SceneManager::Load(std::string_view name) {
    if (!Has(name)) {
        Log::Error("cannot load scene '" + std::string(name) + "': no scene has that name; staying in '" +
                   CurrentName() + "'");
        return false;
    }
    pending_ = std::string(name);
    return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadAsync(std::string_view name) {
    if (!Has(name)) {
        Log::Error("cannot load scene '" + std::string(name) + "': no scene has that name; staying in '" +
                   CurrentName() + "'");
        return nullptr;
    }
    if (pending_async_ && !pending_async_->done_) {
        Log::Warning("scene load of '" + pending_async_->scene_name_ + "' replaced by a load of '" +
                     std::string(name) + "'");
        pending_async_->failed_ = true;
        pending_async_->done_ = true;
    }
    pending_async_ = std::shared_ptr<AsyncSceneLoad>(new AsyncSceneLoad(std::string(name)));
    return pending_async_;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) const {
    auto scene = std::make_unique<Scene>(name);
    std::optional<SceneBuilder> builder = FindBuilder(name);
    if (!builder || !(*builder)(*scene)) {
        Log::Error("scene '" + name + "' failed to load; staying in '" + CurrentName() + "'");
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
    current_ = std::move(next);
    current_->Start();
    if (on_start_) {
        on_start_(*current_);
    }
}

void SceneManager::ApplyPending() {
    if (pending_) {
        const std::string name = *pending_;
        pending_.reset();
        if (auto scene = Build(name)) {
            Activate(std::move(scene));
        }
    }
    if (!pending_async_) {
        return;
    }
    AsyncSceneLoad& load = *pending_async_;
    if (!load.prepared_) {
        load.prepared_ = Build(load.scene_name_);
        if (!load.prepared_) {
            load.failed_ = true;
            load.done_ = true;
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
