/*
 * Assembles a run in the constructor and dismantles it in the destructor. The player's store comes
 * first, because the quality setting and the save notice both depend on it; then the component
 * types, the engine, the devices built on that engine, and finally the first scene. A start that
 * fails does not throw here: the reason lands in start_failure_, for the caller to read
 * afterwards. The store and the advert service are reached through static calls and shared by the
 * process, so the store can be opened before a host exists, and the adverts are replaced when a
 * desktop host goes.
 */
#include "app/GameHost.h"

#include "app/Automation.h"
#include "app/FreeCamera.h"
#include "app/SaveNoticeSystem.h"
#include "app/StoredQualitySystem.h"
#include "audio/AudioRegistration.h"
#include "data/Constants.h"
#include "data/SessionManager.h"
#include "frontend/FrontendRegistration.h"
#include "gameplay/GamePlayRegistration.h"
#include "input/InputRegistration.h"
#include "platform/ads/Ads.h"
#include "platform/ads/DrawnAdService.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenBestAudioDevice.h"
#include "platform/calendar/CalendarRegistration.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/KitRegistration.h"
#include "platform/paths/PathRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneFiles.h"
#include "platform/services/Browser.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsFrameFlush.h"
#include "platform/store/StorePath.h"
#include "platform/tween/TweenRegistration.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiAnimationProperties.h"
#include "platform/ui/UiRegistration.h"
#include "platform/video/FfmpegVideoPlayer.h"
#include "platform/video/VideoPlayer.h"
#include "services/ServicesRegistration.h"
#include "targets/CharacterRegistration.h"
#include "targets/VehicleRegistration.h"
#include "weapon/LaserRegistration.h"
#include "weapon/WeaponRegistration.h"
#include "weapon/ZoomRegistration.h"

namespace app {
namespace {

constexpr const char* kGamePlayScene = "GamePlayScene";
constexpr const char* kLevelStartButton = "Canvas/Objective/Window/Start";
// Doubles as a marker: OpenStore compares the current unsaved reason with this text to tell that
// an earlier call already gave the warning.
constexpr const char* kNoStoreFolder =
    "there is no folder to keep it in (start the game with --data-dir DIR)";

}  // namespace

GameHost::GameHost(const GameOptions& options) {
    // Must precede StoreQuality, which writes to the store, and the reading of UnsavedReason for
    // the save notice below.
    OpenStore(options);
    if (options.quality) {
        StoreQuality(*options.quality);
    }
    SingleSceneTemplate::Constants::LoadServicesConfig(platform::ContentPath::Root());
    platform::Browser::SetHeadless(!options.desktop);
    RegisterComponentTypes();

    platform::EngineOptions engineOptions;
    engineOptions.random_seed = options.seed;
    engine_ = std::make_unique<platform::Engine>(engineOptions);
    OpenDevices(options);
    store_flush_ = std::make_unique<platform::PrefsFrameFlush>(*engine_);
    save_notice_ = std::make_unique<SaveNoticeSystem>(*engine_, platform::Prefs::UnsavedReason());
    stored_quality_ = std::make_unique<StoredQualitySystem>(*engine_);
    platform::SceneFiles::InstallFallback(engine_->GetScenes());
    // Comes last because it steps a whole frame, which needs the devices, the systems and the
    // scene fallback in place.
    StartFirstScene(options);
}

void GameHost::StoreQuality(int quality) {
    // The settings' slider stores its position: level N of the five steps sits at N / 5.
    platform::Prefs::SetFloat(SingleSceneTemplate::Constants::quality, static_cast<float>(quality) / 5.0f);
    platform::QualitySettings::SetLevel(quality);
}

void GameHost::StartFirstScene(const GameOptions& options) {
    platform::SceneManager& scenes = engine_->GetScenes();
    // A level above 0 wins over first_scene. The session counts from zero, so level 3 is stored as
    // 2, and it is set before the load so that the scene finds it when it starts.
    const std::string first = options.level > 0 ? kGamePlayScene : options.first_scene;
    if (options.level > 0) {
        SessionManager::Get().currentLevelNumber = options.level - 1;
    }
    scenes.Load(first);
    engine_->StepFrames(1);  // the scene switch happens at the end of a frame
    // Load gives no result that is checked here; after the frame, a current scene with another
    // name means the switch failed. Returning now keeps the camera and the level start away from
    // the wrong scene.
    if (scenes.CurrentName() != first) {
        const std::optional<platform::SceneLoadFailure>& failure = scenes.LastFailure();
        start_failure_ = "the first scene '" + first +
                         "' cannot load: " + (failure ? failure->reason : "it did not start");
        return;
    }
    if (options.free_camera) {
        AttachFreeCamera(*scenes.Current());
    }
    if (options.level > 0) {
        StartLevel();
    }
}

void GameHost::StartLevel() {
    // Goes through the automation interface, so the click takes the same path as a scripted one.
    // The scene must already be current, which the frame stepped in StartFirstScene sees to.
    const std::string answer = Automation(*engine_).Answer(R"({"cmd": "click", "path": ")" +
                                                           std::string(kLevelStartButton) + R"("})");
    // An answer without "ok" counts as a failure too, and its raw text becomes part of the reason.
    if (!nlohmann::json::parse(answer).value("ok", false)) {
        start_failure_ = "the level could not be started: " + answer;
    }
}

GameHost::~GameHost() {
    // The scene's components still use the audio device and the store while they tear down.
    engine_->GetScenes().UnloadCurrent();
    if (desktop_) {
        // The drawn adverts live on this engine; the process-wide service must not outlast it.
        platform::Ads::Use(std::make_unique<platform::HeadlessAdService>());
    }
    // Reverse order of creation: each of these was built on *engine_, so the engine is released
    // after all of them.
    stored_quality_.reset();
    save_notice_.reset();
    store_flush_.reset();
    events_.reset();
    input_.reset();
    video_.reset();
    render_.reset();
    physics_.reset();
    audio_.reset();
    engine_.reset();
    // Flushed only now, so that values written while the scene and the systems were torn down are
    // kept as well.
    platform::Prefs::Flush();
}

void GameHost::OpenDevices(const GameOptions& options) {
    desktop_ = options.desktop;
    if (options.desktop) {
        audio_ = platform::OpenBestAudioDevice(*engine_);
        auto ads = std::make_unique<platform::DrawnAdService>(
            *engine_, platform::AdConfig::Load(platform::AdConfig::DefaultFile()));
        // The handler keeps a bare engine pointer, so this service must be swapped out before
        // engine_ is reset, as the destructor does.
        ads->SetExitHandler([engine = engine_.get()] { engine->RequestQuit(); });
        platform::Ads::Use(std::move(ads));
    } else {
        audio_ = std::make_unique<platform::NullAudioDevice>(*engine_);
    }
    physics_ = std::make_unique<platform::PhysicsWorld>(*engine_);
    render_ = std::make_unique<platform::RenderWorld>(*engine_);
    if (options.desktop) {
        video_ = std::make_unique<platform::FfmpegVideoPlayer>(*engine_);
    } else {
        video_ = std::make_unique<platform::VideoPlayer>(*engine_);
    }
    input_ = std::make_unique<platform::InputSystem>(*engine_);
    events_ = std::make_unique<platform::EventSystem>(*engine_);
}

int GameHost::StartingQuality(const GameOptions& options) {
    // With an explicit level the store is not touched here, and the constructor is then the first
    // to open it.
    if (options.quality) {
        return *options.quality;
    }
    OpenStore(options);
    return StoredQualitySystem::StoredLevel();
}

void GameHost::OpenStore(const GameOptions& options) {
    const auto file = platform::StorePath::Resolve(options.data_dir, platform::StorePath::ProcessEnvironment);
    if (!file) {
        // StartingQuality and the constructor may both come through here with the same options;
        // without this check the player would be warned twice.
        if (platform::Prefs::UnsavedReason() == kNoStoreFolder) {
            return;  // StartingQuality said so already
        }
        platform::Log::Warning("progress will not be saved: no folder for it is known (pass --data-dir DIR)");
        platform::Prefs::UseUnsaved(kNoStoreFolder);
        return;
    }
    // Keeps the store already in use when the resolved file is the same, rather than replacing it
    // with a newly opened one.
    if (platform::Prefs::Get().File() == *file) {
        return;  // opened by StartingQuality
    }
    std::string problem;
    std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::Open(*file, problem);
    // The run goes on without saving; the reason given to UseUnsaved is what the constructor later
    // hands to the save notice.
    if (store == nullptr) {
        platform::Log::Warning("progress will not be saved: " + problem);
        platform::Prefs::UseUnsaved(problem);
        return;
    }
    platform::Prefs::Use(std::move(store));
}

// Uses no member, so it can run without a host or an engine. A module with new component types
// needs its call here, ahead of the first scene load.
void GameHost::RegisterComponentTypes() {
    platform::Audio::RegisterTypes();
    platform::RegisterAnimationComponents();
    platform::RegisterCalendarComponents();
    platform::RegisterPathComponents();
    platform::RegisterPhysicsComponents();
    platform::RegisterRenderComponents();
    platform::RegisterKitComponents();
    platform::RegisterTweenComponents();
    platform::RegisterUiComponents();
    platform::RegisterUiAnimationProperties();
    RegisterAudioComponents();
    RegisterServicesComponents();
    RegisterFrontendComponents();
    RegisterInputComponents();
    RegisterLaserComponents();
    RegisterWeaponComponents();
    RegisterZoomComponents();
    RegisterCharacterComponents();
    RegisterVehicleAndSetPieceComponents();
    RegisterGamePlayComponents();
    RegisterViewerComponents();
}

}  // namespace app
