#include "app/DesktopSession.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <chrono>
#include <ctime>
#include <ostream>

#include "app/Automation.h"
#include "app/AutomationChannel.h"
#include "app/AutomationError.h"
#include "app/AutomationInbox.h"
#include "app/Commands.h"
#include "app/FrameTimeOverlay.h"
#include "app/FrameTimes.h"
#include "app/PeakResident.h"
#include "platform/ads/Ads.h"
#include "platform/ads/DrawnAdService.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/SdlInput.h"
#include "platform/render/AdaptiveRenderScale.h"
#include "platform/render/gl/CanvasRenderer.h"
#include "platform/render/gl/QualityTier.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/store/StorePath.h"
#include "platform/ui/Screen.h"
#include "platform/video/FfmpegVideoPlayer.h"

namespace app {
namespace {

using Steady = std::chrono::steady_clock;

// A software OpenGL driver allocates and frees several MiB of working memory every frame. Left to itself the
// allocator hands that memory back to the system after each frame whenever it lies at the heap's top, and the
// next frame faults every page in again: a third more time a frame on the street once the shader compiler's
// memory above it was freed. Keeping up to this much free at the top costs no more than the frame's own peak.
constexpr int kHeapKeptFree = 32 * 1024 * 1024;

void KeepFrameMemoryBetweenFrames() {
    mallopt(M_TRIM_THRESHOLD, kHeapKeptFree);
}

// F12's pictures go to the player's pictures folder when there is one, else beside the progress store.
std::filesystem::path ScreenshotFolder(const std::optional<std::filesystem::path>& dataDir) {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        const std::filesystem::path pictures = std::filesystem::path(home) / "Pictures";
        std::error_code error;
        if (std::filesystem::is_directory(pictures, error)) {
            return pictures;
        }
    }
    const auto store = platform::StorePath::Resolve(dataDir, platform::StorePath::ProcessEnvironment);
    return store ? store->parent_path() : std::filesystem::current_path();
}

std::filesystem::path NewScreenshotPath(const std::optional<std::filesystem::path>& dataDir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "sniper-%Y%m%d-%H%M%S.png", &local);
    return ScreenshotFolder(dataDir) / name;
}

// The game's screen is the window's framebuffer; a minimised window keeps the last size.
void SyncScreenSize(const platform::GlWindow& window) {
    const glm::ivec2 size = window.DrawableSize();
    if (size.x > 0 && size.y > 0 &&
        (size.x != platform::Screen::Width() || size.y != platform::Screen::Height())) {
        platform::Screen::SetSize(size.x, size.y);
    }
}

// One run of the game in its window.
class DesktopSession {
public:
    DesktopSession(std::unique_ptr<platform::GlWindow> window, GameOptions options,
                   const DesktopOptions& desktop)
        : window_(std::move(window)),
          desktop_(desktop),
          data_dir_(options.data_dir),
          host_(options),
          input_(&host_.GetInput(), &host_.GetEvents()),
          world_(),
          canvas_(platform::ContentPath::Root()) {
        if (desktop.automation || desktop.channel != nullptr) {
            automation_ = std::make_unique<Automation>(host_.GetEngine());
            DefineWindowCommands(*automation_);
        }
        if (desktop.automation) {
            inbox_ = std::make_unique<AutomationInbox>();
        }
    }

    int Run(std::ostream& out, std::ostream& err) {
        if (!host_.StartFailure().empty()) {
            err << "sniper: " << host_.StartFailure() << '\n';
            return kExitFailure;
        }
        platform::Engine& engine = host_.GetEngine();
        Steady::time_point last = Steady::now();
        const Steady::time_point start = last;
        while (!quit_ && !engine.IsQuitRequested()) {
            PumpEvents();
            AnswerAutomation(out);
            const Steady::time_point now = Steady::now();
            engine.Frame(std::chrono::duration<float>(now - last).count());
            Draw();
            if (!TakeRequestedScreenshot(std::chrono::duration<float>(now - start).count())) {
                return kExitFailure;
            }
            window_->SwapBuffers();
            const Steady::duration frame = Steady::now() - now;
            if (!MeasureBench(frame, out, err)) {
                return kExitFailure;
            }
            FollowFrameTime(std::chrono::duration<double>(frame).count());
            last = now;
        }
        return kExitSuccess;
    }

private:
    void PumpEvents() {
        const bool advertUp = IsFullScreenAdvertUp();
        if (advertUp && !advert_was_up_) {
            input_.ReleaseAll();  // nothing held before the advert stays held under it
        }
        advert_was_up_ = advertUp;
        const platform::WindowScale scale{window_->LogicalSize(), window_->DrawableSize()};
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // The advert takes the pointer through its modal block; keys and pads reach nothing under it.
            if (advertUp && (event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN ||
                             event.type == SDL_CONTROLLERAXISMOTION)) {
                continue;
            }
            if (event.type == SDL_QUIT) {
                quit_ = true;
            } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                HandleHostKey(event.key.keysym.sym);
            } else if (IsTouch(event) && host_.GetVideo().Touch()) {
                continue;  // a touch while the splash plays ends it and reaches nothing else
            }
            input_.Handle(event, scale);
        }
        SyncScreenSize(*window_);
    }

    static bool IsFullScreenAdvertUp() {
        const auto* ads = dynamic_cast<const platform::DrawnAdService*>(&platform::Ads::Get());
        return ads != nullptr && ads->Showing() != platform::DrawnAdService::FullScreenAd::None;
    }

    // The window's own keys; the game sees them too, like any key.
    void HandleHostKey(SDL_Keycode key) {
        if (key == SDLK_F11) {
            window_->ToggleFullscreen();
        } else if (key == SDLK_F3) {
            overlay_.Toggle();
        } else if (key == SDLK_F12) {
            screenshot_requested_ = true;
        }
    }

    static bool IsTouch(const SDL_Event& event) {
        return (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) ||
               event.type == SDL_FINGERDOWN;
    }

    // The window's place on the desktop and its sizes, for drivers that send real window events; and a
    // picture of the frame as it stands.
    void DefineWindowCommands(Automation& automation) {
        automation.Define("window", [this](const nlohmann::json&) {
            int x = 0;
            int y = 0;
            SDL_GetWindowPosition(window_->Native(), &x, &y);
            const glm::ivec2 logical = window_->LogicalSize();
            const glm::ivec2 drawable = window_->DrawableSize();
            return nlohmann::json{{"position", {x, y}},
                                  {"size", {logical.x, logical.y}},
                                  {"drawable", {drawable.x, drawable.y}}};
        });
        automation.Define("screenshot", [this](const nlohmann::json& command) {
            const auto file = command.find("file");
            if (file == command.end() || !file->is_string() || file->get<std::string>().empty()) {
                throw AutomationError("\"file\" must name the PNG file to write");
            }
            Draw();
            if (!Save(file->get<std::string>())) {
                throw AutomationError("the screenshot could not be saved to " + file->get<std::string>());
            }
            return nlohmann::json{{"file", *file}};
        });
    }

    void AnswerAutomation(std::ostream& out) {
        if (!automation_) {
            return;
        }
        if (AutomationChannel* channel = desktop_.channel) {
            if (std::optional<std::string> line = channel->Take()) {
                channel->Reply(automation_->Answer(*line));
            }
            quit_ |= channel->IsFinished();
            return;
        }
        while (std::optional<std::string> line = inbox_->Take()) {
            out << automation_->Answer(*line) << std::endl;
        }
        quit_ |= automation_->IsQuitRequested() || inbox_->IsClosed();
    }

    void Draw() {
        const glm::ivec2 size = window_->DrawableSize();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        if (const platform::VideoFrame* frame = PlayingVideoFrame()) {
            canvas_.DrawFullScreenPicture(frame->rgba.data(), frame->width, frame->height, size);
            return;
        }
        world_.Draw(host_.GetRenderWorld(), size);
        if (platform::Scene* scene = host_.GetEngine().GetScenes().Current()) {
            canvas_.Draw(*scene, size);
        }
        if (overlay_.IsShown()) {
            canvas_.DrawOverlayText(
                overlay_.Text(host_.GetEngine().GetClock().TimeScale(), world_.GetRenderScale()), size);
        }
    }

    // The overlay's figures, and the render scale stepped to keep frames within their time. The whole frame
    // counts, as the player waits for all of it; a scene switch starts afresh, as its frames cost another.
    void FollowFrameTime(double seconds) {
        overlay_.AddFrame(seconds);
        if (!desktop_.adaptive) {
            return;
        }
        const platform::Scene* scene = host_.GetEngine().GetScenes().Current();
        if (scene != scene_followed_) {
            scene_followed_ = scene;
            adaptive_.Reset();
        }
        world_.SetScaleShare(adaptive_.AddFrame(static_cast<float>(seconds)));
    }

    // The splash covers everything while it plays, black until its first picture is decoded.
    const platform::VideoFrame* PlayingVideoFrame() {
        auto* video = dynamic_cast<platform::FfmpegVideoPlayer*>(&host_.GetVideo());
        if (video == nullptr || !video->IsPlaying()) {
            return nullptr;
        }
        static const platform::VideoFrame kBlack{1, 1, {0, 0, 0, 255}, 0};
        const platform::VideoFrame* frame = video->CurrentFrame();
        return frame != nullptr ? frame : &kBlack;
    }

    // F12's picture, and the one --screenshot asks for once its time came (which ends the run). False when
    // the requested one could not be saved.
    bool TakeRequestedScreenshot(float secondsRun) {
        if (screenshot_requested_) {
            screenshot_requested_ = false;
            Save(NewScreenshotPath(data_dir_));
        }
        if (desktop_.screenshot && secondsRun >= desktop_.screenshot_after) {
            quit_ = true;
            return Save(*desktop_.screenshot);
        }
        return true;
    }

    bool Save(const std::filesystem::path& file) const {
        std::string error;
        if (!platform::Screenshot::Save(file, window_->DrawableSize(), error)) {
            platform::Log::Error("the screenshot could not be saved to " + file.string() + ": " + error);
            return false;
        }
        platform::Log::Info("screenshot saved to " + file.string());
        return true;
    }

    // The bench measures the scene the run is about: the first one after the loading scene. False when that
    // scene cannot load, which would leave the bench waiting for ever (the reason goes to `err`).
    bool MeasureBench(Steady::duration frame, std::ostream& out, std::ostream& err) {
        if (!desktop_.bench_seconds) {
            return true;
        }
        const platform::SceneManager& scenes = host_.GetEngine().GetScenes();
        if (const std::optional<platform::SceneLoadFailure>& failure = scenes.LastFailure()) {
            err << "sniper: nothing to measure: the scene '" << failure->scene
                << "' cannot load: " << failure->reason << '\n';
            return false;
        }
        platform::Scene* scene = scenes.Current();
        if (scene == nullptr || scene->GetName() == "LoadingScene") {
            return true;
        }
        frames_.Add(std::chrono::duration<double>(frame).count());
        bench_elapsed_ += std::chrono::duration<double>(frame).count();
        if (bench_elapsed_ >= *desktop_.bench_seconds) {
            out << frames_.Report(scene->GetName()) << PeakResident::ReportSuffix() << std::endl;
            quit_ = true;
        }
        return true;
    }

    std::unique_ptr<platform::GlWindow> window_;
    DesktopOptions desktop_;
    std::optional<std::filesystem::path> data_dir_;
    GameHost host_;
    platform::SdlInput input_;
    platform::WorldRenderer world_;
    platform::CanvasRenderer canvas_;
    std::unique_ptr<Automation> automation_;
    std::unique_ptr<AutomationInbox> inbox_;
    FrameTimes frames_;
    FrameTimeOverlay overlay_;
    platform::AdaptiveRenderScale adaptive_;
    const platform::Scene* scene_followed_ = nullptr;  // the scene the adaptive scale has measured
    double bench_elapsed_ = 0.0;
    bool screenshot_requested_ = false;
    bool advert_was_up_ = false;
    bool quit_ = false;
};

// The fastest a frame of the window can be on this display: a clear and a swap, nothing drawn. The other
// bench figures are read as multiples of it, so that a busy machine or a slow driver does not hide a change.
void MeasureClearAndSwap(platform::GlWindow& window, double seconds, std::ostream& out) {
    FrameTimes frames;
    double elapsed = 0.0;
    while (elapsed < seconds) {
        const Steady::time_point start = Steady::now();
        SDL_PumpEvents();
        const glm::ivec2 size = window.DrawableSize();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.SwapBuffers();
        const double frame = std::chrono::duration<double>(Steady::now() - start).count();
        frames.Add(frame);
        elapsed += frame;
    }
    out << frames.Report("ClearAndSwap") << PeakResident::ReportSuffix() << std::endl;
}

// The window has a depth buffer only when the starting level draws the world straight onto it. The bare
// window of the bench keeps one, so that its limit is measured as it always was.
platform::WindowOptions WindowFor(const GameOptions& options, const DesktopOptions& desktop) {
    platform::WindowOptions window = desktop.window;
    if (!desktop.bench_bare) {
        window.depthBuffer = platform::QualityTier::For(GameHost::StartingQuality(options)).DrawsOntoScreen();
    }
    return window;
}

}  // namespace

int RunDesktop(GameOptions options, const DesktopOptions& desktop, std::ostream& out, std::ostream& err) {
    KeepFrameMemoryBetweenFrames();
    std::string error;
    std::unique_ptr<platform::GlWindow> window = platform::GlWindow::Open(WindowFor(options, desktop), error);
    if (window == nullptr) {
        err << "sniper: " << error << "\nRun 'sniper --headless' to play without a window.\n";
        return kExitFailure;
    }
    if (desktop.bench_seconds && desktop.bench_bare) {
        MeasureClearAndSwap(*window, *desktop.bench_seconds, out);
        return kExitSuccess;
    }
    options.desktop = true;
    SyncScreenSize(*window);  // before the first scene lays itself out
    return DesktopSession(std::move(window), std::move(options), desktop).Run(out, err);
}

}  // namespace app
