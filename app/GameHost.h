// Sets up one run of the game: the player's store, the content, the engine with its devices, the first scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Engine;
class AudioDevice;
class VideoPlayer;
class PhysicsWorld;
class RenderWorld;
class InputSystem;
class EventSystem;
class PrefsFrameFlush;
}  // namespace platform

namespace app {

class SaveNoticeSystem;
class StoredQualitySystem;

struct GameOptions {
    std::optional<std::filesystem::path> data_dir;  // the progress store's folder; default: StorePath
    std::uint32_t seed = 12345u;                    // random seed, so automation runs replay exactly
    std::string first_scene = "LoadingScene";
    bool free_camera = false;  // the viewer's: a flying camera replaces the scene's own
    bool desktop = false;      // the sound card, the drawn adverts, the decoded video and the real browser
    // A level (1 to 30) to start in the gameplay scene, past its objective screen, instead of first_scene.
    int level = 0;
    // A graphics quality level to store as the player's choice and run at from the start.
    std::optional<int> quality;
};

// Builds everything in dependency order and tears it down in reverse. The content folder is
// platform::ContentPath's, set before. Headless, the devices are stand-ins
// that record what the game asked of them; on the desktop (GameOptions::desktop) they are the real ones,
// except the window and its drawing, which DesktopSession owns.
class GameHost {
public:
    explicit GameHost(const GameOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    platform::Engine& GetEngine() { return *engine_; }
    const platform::RenderWorld& GetRenderWorld() const { return *render_; }
    platform::InputSystem& GetInput() { return *input_; }
    platform::EventSystem& GetEvents() { return *events_; }
    platform::VideoPlayer& GetVideo() { return *video_; }
    // Why the first scene did not start, as the player reads it; empty when it started.
    const std::string& StartFailure() const { return start_failure_; }
    // Registers every component type of the game and the platform with the type registry.
    static void RegisterComponentTypes();
    // The graphics quality level the game starts at: the command line's, else the player's stored choice,
    // for which it opens the player's store; a GameHost made with the same options keeps that store. The
    // desktop asks before it makes its window, whose buffers depend on the level.
    static int StartingQuality(const GameOptions& options);

private:
    static void OpenStore(const GameOptions& options);
    void OpenDevices(const GameOptions& options);
    static void StoreQuality(int quality);
    // Loads and starts the first scene, or notes in start_failure_ why it could not.
    void StartFirstScene(const GameOptions& options);
    // The level's objective screen is showing: presses its start button as the player would.
    void StartLevel();

    bool desktop_ = false;
    std::string start_failure_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::AudioDevice> audio_;
    std::unique_ptr<platform::PhysicsWorld> physics_;
    std::unique_ptr<platform::RenderWorld> render_;
    std::unique_ptr<platform::VideoPlayer> video_;
    std::unique_ptr<platform::InputSystem> input_;
    std::unique_ptr<platform::EventSystem> events_;
    std::unique_ptr<platform::PrefsFrameFlush> store_flush_;  // the store's own flush, each frame
    std::unique_ptr<SaveNoticeSystem> save_notice_;           // tells the player when nothing is saved
    std::unique_ptr<StoredQualitySystem> stored_quality_;     // the player's quality level in every scene
};

}  // namespace app
