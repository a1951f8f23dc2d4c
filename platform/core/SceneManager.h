// Named scenes and the switch from one to the next, synchronous or with held-back activation.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Scene.h"

namespace platform {

// Fills a fresh, not yet running scene. Returns false when the scene cannot be built, with why in `error`.
using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;
// Where scenes not registered by code come from: a builder for `name`, or nothing with why in `missing`.
using SceneSource = std::function<std::optional<SceneBuilder>(std::string_view name, std::string& missing)>;

// Why a scene could not be loaded; SceneManager logs it too.
struct SceneLoadFailure {
    std::string scene;
    std::string reason;  // what is missing or broken, naming the file when the scene comes from one
};

// A scene load that prepares the next scene and waits for permission before it replaces the current one.
class AsyncSceneLoad {
public:
    // 0 to 0.9 while preparing, 0.9 while held back, 1 once the scene is active.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    // Why it failed (empty unless Failed()).
    const std::string& FailureReason() const { return failure_reason_; }
    const std::string& SceneName() const { return scene_name_; }
    bool IsActivationAllowed() const { return allow_activation_; }
    // While false (the default is true), a prepared scene waits; the current scene goes on running.
    void SetActivationAllowed(bool allowed) { allow_activation_ = allowed; }

private:
    friend class SceneManager;
    explicit AsyncSceneLoad(std::string sceneName) : scene_name_(std::move(sceneName)) {}

    void Fail(std::string reason);

    std::string scene_name_;
    std::string failure_reason_;
    std::unique_ptr<Scene> prepared_;
    float progress_ = 0.0f;
    bool allow_activation_ = true;
    bool done_ = false;
    bool failed_ = false;
};

// Owned by the Engine. Every switch happens at the end of a frame, so the code that asked for it finishes its
// frame in the old scene. Static state is untouched by a switch.
class SceneManager {
public:
    using SceneCallback = std::function<void(Scene&)>;

    void Register(std::string name, SceneBuilder builder);
    // A builder made by code, which has no reason of its own to give when it fails.
    void Register(std::string name, std::function<bool(Scene&)> builder);
    // Where scenes not registered by code come from (the content's scene files).
    void SetFallbackSource(SceneSource source);
    bool Has(std::string_view name) const;

    // Replaces the current scene at the end of this frame. An unknown name is logged and changes nothing.
    bool Load(std::string_view name);
    // Prepares the scene at the end of this frame and activates it at the end of the first frame in which
    // activation is allowed. For an unknown name the answer has already failed (and it is logged).
    std::shared_ptr<AsyncSceneLoad> LoadAsync(std::string_view name);
    // The latest load that failed, synchronous or not; nothing while none has.
    const std::optional<SceneLoadFailure>& LastFailure() const { return last_failure_; }

    Scene* Current() const { return current_.get(); }
    // Name of the scene that is running, or empty.
    std::string CurrentName() const { return current_ ? current_->GetName() : std::string(); }

    // Called by the Engine at the end of each frame.
    void ApplyPending();
    // Called by the Engine: `onUnload` before a scene is torn down, `onStart` after a new one started.
    void SetCallbacks(SceneCallback onUnload, SceneCallback onStart);
    // Tears the running scene down (engine shutdown).
    void UnloadCurrent();

private:
    std::optional<SceneBuilder> FindBuilder(std::string_view name, std::string& missing) const;
    // The built scene, or nullptr after logging and recording why.
    std::unique_ptr<Scene> Build(const std::string& name, std::string& reason);
    // Logs a failed load and keeps it as the latest.
    void RecordFailure(std::string_view name, std::string_view reason);
    void Activate(std::unique_ptr<Scene> next);

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    SceneSource fallback_;
    std::unique_ptr<Scene> current_;
    std::optional<std::string> pending_;
    std::shared_ptr<AsyncSceneLoad> pending_async_;
    std::optional<SceneLoadFailure> last_failure_;
    SceneCallback on_unload_;
    SceneCallback on_start_;
};

}  // namespace platform
