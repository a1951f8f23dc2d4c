// Sets up one run of the game: the player's store, the content, the engine with its devices, the first scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Engine;
class NullAudioDevice;
class VideoPlayer;
class PhysicsWorld;
class RenderWorld;
class InputSystem;
class EventSystem;
}  // namespace platform

namespace app {

struct GameOptions {
    std::optional<std::filesystem::path> data_dir;     // the progress store's folder; default: StorePath
    std::optional<std::filesystem::path> content_dir;  // default: the content folder the build knows
    std::uint32_t seed = 12345u;                       // random seed, so automation runs replay exactly
    std::string first_scene = "LoadingScene";
};

// Builds everything in dependency order and tears it down in reverse. Headless only for now: the desktop's
// window, renderer and sound card join in a later step.
class GameHost {
public:
    explicit GameHost(const GameOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    platform::Engine& GetEngine() { return *engine_; }
    // Registers every component type of the game and the platform with the type registry.
    static void RegisterComponentTypes();

private:
    static void OpenStore(const GameOptions& options);

    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::NullAudioDevice> audio_;
    std::unique_ptr<platform::PhysicsWorld> physics_;
    std::unique_ptr<platform::RenderWorld> render_;
    std::unique_ptr<platform::VideoPlayer> video_;
    std::unique_ptr<platform::InputSystem> input_;
    std::unique_ptr<platform::EventSystem> events_;
};

}  // namespace app
