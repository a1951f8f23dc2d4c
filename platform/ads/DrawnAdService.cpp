/*
 * Keeps what should be on screen (showing_, banner_wanted_) apart from the objects that show it
 * (overlay_, banner_), and lets Build bring the objects in line. A show request is logged, sets
 * the wanted state and calls Build. BeginFrame and SceneStarted call Build again, which is how an
 * advert requested without a scene, or lost with one, still gets drawn. BeginFrame then compares
 * real time with opened_at to reveal a close button, update the countdown or pay the reward. A
 * full-screen advert ends through Close, whether a button or the end of the video leads there.
 */
#include "platform/ads/DrawnAdService.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/ads/AdScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using Place = AdScreen::Place;

// Our own games, advertised in our own adverts.
struct HouseAdvert {
    const char* title;
    const char* tagline;
    Vec4 picture;  // the colour of the picture area
};

constexpr HouseAdvert kInterstitials[] = {
    {"Sniper: a new chapter every week", "Fresh contracts every Monday", {0.86f, 0.46f, 0.16f, 1.0f}},
    {"Longshot Rally: race the storm", "Twelve tracks, one sandstorm", {0.20f, 0.55f, 0.86f, 1.0f}},
    {"Longshot Heist: plan the perfect job", "Free to play today", {0.30f, 0.70f, 0.36f, 1.0f}},
};
constexpr HouseAdvert kRewardedVideo = {
    "Sniper: a new chapter every week", "Watch to the end for your reward", {0.55f, 0.20f, 0.70f, 1.0f}};
constexpr HouseAdvert kExitAdvert = {
    "Leaving already?", "Tomorrow's contracts pay double", {0.80f, 0.22f, 0.26f, 1.0f}};
constexpr HouseAdvert kBannerAdvert = {"Longshot Duels", "Face your friends", {0.95f, 0.75f, 0.20f, 1.0f}};

constexpr Vec4 kPanelColour{0.06f, 0.07f, 0.09f, 0.96f};
constexpr Vec4 kNoteColour{0.60f, 0.62f, 0.66f, 1.0f};

constexpr Place kFill{.fill = true};
constexpr Place kTitle{{0.5f, 0.84f}, {0.0f, 0.0f}, {1100.0f, 80.0f}};
constexpr Place kPicture{{0.5f, 0.50f}, {0.0f, 0.0f}, {640.0f, 320.0f}};
constexpr Place kTagline{{0.5f, 0.22f}, {0.0f, 0.0f}, {1000.0f, 48.0f}};
constexpr Place kCountdown{{0.5f, 0.12f}, {0.0f, 0.0f}, {600.0f, 56.0f}};
constexpr Place kCloseButton{{1.0f, 1.0f}, {-16.0f, -16.0f}, {56.0f, 56.0f}};
constexpr Place kPlacementNote{{0.0f, 0.0f}, {16.0f, 12.0f}, {240.0f, 24.0f}};
// With the pivot at the horizontal centre and a width of 240, an offset of -140 spans -260 to -20
// from the middle and +140 spans 20 to 260. That leaves a 40 pixel gap between the two buttons.
constexpr Place kQuitButton{{0.5f, 0.10f}, {-140.0f, 0.0f}, {240.0f, 64.0f}};
constexpr Place kStayButton{{0.5f, 0.10f}, {140.0f, 0.0f}, {240.0f, 64.0f}};
constexpr Place kBanner{
    {0.0f, 0.5f}, {0.0f, 0.0f}, {DrawnAdService::kBannerWidth, DrawnAdService::kBannerHeight}};
constexpr Place kBannerTitle{{0.5f, 1.0f}, {0.0f, -12.0f}, {280.0f, 40.0f}};
// Measured from the bottom of the 250 pixel banner, the tagline takes 10 to 40, the picture 56 to
// 186 and the title 198 to 238. A change to one height or offset has to keep these bands apart.
constexpr Place kBannerPicture{{0.5f, 0.5f}, {0.0f, -4.0f}, {260.0f, 130.0f}};
constexpr Place kBannerTagline{{0.5f, 0.0f}, {0.0f, 10.0f}, {280.0f, 30.0f}};
constexpr Place kBannerNote{{1.0f, 1.0f}, {-4.0f, -2.0f}, {24.0f, 14.0f}};

// Maps any placement to a valid index, negative ones included, because % keeps the sign of its
// left operand. With three adverts, 4 gives 1, and -1 gives (-1 + 3) % 3 = 2.
const HouseAdvert& InterstitialFor(int placement) {
    constexpr int count = static_cast<int>(std::size(kInterstitials));
    return kInterstitials[((placement % count) + count) % count];
}

void AddAdvert(AdScreen& screen, const HouseAdvert& advert) {
    screen.AddText("Title", advert.title, 40, kTitle);
    screen.AddPicture("Picture", advert.picture, kPicture);
    screen.AddText("Tagline", advert.tagline, 24, kTagline, kNoteColour);
}

// Rounds up, so 4.2 seconds left reads 5. The small subtraction absorbs floating-point noise:
// 4.0000001 reads 4 instead of jumping to 5.
std::string CountdownText(double secondsLeft) {
    // Counts whole seconds down to 1: the last second still reads "Reward in 1".
    return "Reward in " + std::to_string(std::max(1, static_cast<int>(std::ceil(secondsLeft - 1e-6))));
}

}  // namespace

DrawnAdService::DrawnAdService(Engine& engine, AdConfig config)
    : engine_(engine), config_(std::move(config)) {
    engine_.AddSystem(*this);
}

DrawnAdService::~DrawnAdService() {
    // The screens go first: their buttons call back into this service until they do.
    overlay_.reset();
    banner_.reset();
    // The engine may be gone by now, so engine_ is only compared by address until it is known to
    // be the running one. Otherwise there is nothing left to leave.
    if (Engine::Exists() && &Engine::Current() == &engine_) {
        engine_.RemoveSystem(*this);
    }
}

void DrawnAdService::Initialise(bool consent) {
    log_.RecordInitialise(consent);
}

void DrawnAdService::SetLargeBannerConsent(bool consent) {
    log_.RecordLargeBannerConsent(consent);
}

void DrawnAdService::ShowInterstitial(int placement) {
    log_.Record("ShowInterstitial", std::to_string(placement));
    Open(FullScreenAd::Interstitial, placement);
}

void DrawnAdService::ShowRewardedVideo() {
    log_.Record("ShowRewardedVideo");
    Open(FullScreenAd::RewardedVideo);
}

void DrawnAdService::ShowExitAd() {
    log_.Record("ShowExitAd");
    Open(FullScreenAd::Exit);
}

void DrawnAdService::ShowLargeBannerLeft() {
    log_.Record("ShowLargeBannerLeft");
    banner_wanted_ = true;
    Build();
}

void DrawnAdService::HideLargeBanner() {
    log_.Record("HideLargeBanner");
    // Must be cleared along with the objects, or the Build of the next frame would bring the
    // banner back.
    banner_wanted_ = false;
    banner_.reset();
}

nlohmann::json DrawnAdService::CallsJson() const {
    return log_.Json();
}

void DrawnAdService::BeginFrame() {
    Build();
    if (!showing_) {
        return;
    }
    // The reward is game code (coins, a level skip): it waits for a frame in which game code runs.
    if (showing_->kind == FullScreenAd::RewardedVideo && Elapsed() >= config_.rewarded_video_seconds) {
        // While suspended, the finished video stays up and this test runs again next frame, so the
        // reward is delayed, not lost.
        if (!engine_.IsSuspended()) {
            CompleteRewardedVideo();
        }
        // Skips ShowTime in both cases: a finished countdown has nothing more to show, and after
        // completion showing_ is empty or holds an advert that the handler has just opened and
        // Build has already set up.
        return;
    }
    ShowTime();
}

void DrawnAdService::SceneUnloading(Scene& /*scene*/) {
    // A component's OnDisable may ask for an advert while its scene goes; the next scene will show it.
    scene_unloading_ = true;
}

void DrawnAdService::SceneStarted(Scene& /*scene*/) {
    // Has to come before Build, which does nothing while the flag is set.
    scene_unloading_ = false;
    Build();
}

void DrawnAdService::Open(FullScreenAd kind, int placement) {
    // Tests the request, not the objects, so an advert still waiting for a scene also turns away a
    // second one.
    if (showing_) {
        Log::Info("ads: a full-screen advert is already up; this request shows nothing");
        return;
    }
    // The clock starts at the request, even if no scene can show the advert yet. Rebuilding leaves
    // opened_at alone, which is what carries the elapsed time across scenes.
    showing_ = FullScreen{kind, placement, engine_.GetClock().RealTime()};
    Build();
}

// Clearing showing_ is what makes the closing last: with it still set, the next Build would create
// the overlay again. Calling this with nothing open leaves everything empty.
void DrawnAdService::Close() {
    showing_.reset();
    overlay_.reset();
    modal_.End();
}

void DrawnAdService::Quit() {
    // Copied: the handler may replace itself, or tear this service down.
    const std::function<void()> handler = exit_handler_;
    // Comes before the handler so that the advert and its modal block are gone by then. After the
    // handler returns no member is touched, since this object may no longer exist.
    Close();
    if (handler) {
        handler();
    }
}

void DrawnAdService::CompleteRewardedVideo() {
    // Closed before raising: a handler that asks for the next video at once gets a fresh one.
    Close();
    rewarded_video_completed_.Raise();
}

// Can be called at any time and as often as needed: it creates just what is wanted and absent.
// Without a usable scene it returns with the wanted state intact, for a later frame or
// SceneStarted to pick up.
void DrawnAdService::Build() {
    Scene* scene = engine_.GetScenes().Current();
    if (scene == nullptr || scene_unloading_) {
        return;
    }
    // A banner_ that is not null may still be an empty shell whose objects went with their scene,
    // hence the IsBuilt test besides the null test.
    if (banner_wanted_ && (!banner_ || !banner_->IsBuilt())) {
        banner_ = BuildBanner(*scene);
    }
    if (!showing_) {
        return;
    }
    if (!overlay_ || !overlay_->IsBuilt()) {
        // The old screen's objects went with their scene; so did its block's canvas.
        overlay_ = BuildFullScreen(*scene);
        modal_.End();
        // Sets the time-dependent parts before the new objects are first drawn. Without it, a
        // fresh interstitial would show its close button until the next BeginFrame.
        ShowTime();
    }
    // Kept outside the rebuild above, so that when no EventSystem exists yet the block is tried
    // again on later calls while the advert stays up.
    if (!modal_.IsActive()) {
        if (EventSystem* events = EventSystem::Current()) {
            modal_ = events->BeginModal(overlay_->GetCanvas());
        }
    }
}

// Needs showing_ to be set, which Build checks first. The button callbacks capture this service,
// so the screen must not outlive it; the destructor sees to that.
std::unique_ptr<AdScreen> DrawnAdService::BuildFullScreen(Scene& scene) {
    auto screen = std::make_unique<AdScreen>(scene, kOverlayName, kOverlaySortOrder, kFill, kPanelColour);
    switch (showing_->kind) {
        case FullScreenAd::Interstitial:
            AddAdvert(*screen, InterstitialFor(showing_->placement));
            screen->AddText(kPlacementName, "Placement " + std::to_string(showing_->placement), 14,
                            kPlacementNote, kNoteColour);
            screen->AddButton(kCloseName, "X", kCloseButton, [this] { Close(); });
            break;
        case FullScreenAd::RewardedVideo:
            AddAdvert(*screen, kRewardedVideo);
            screen->AddText(kCountdownName, CountdownText(config_.rewarded_video_seconds), 32, kCountdown);
            screen->AddButton(kCloseName, "X", kCloseButton, [this] { Close(); });
            break;
        case FullScreenAd::Exit:
            AddAdvert(*screen, kExitAdvert);
            screen->AddButton(kQuitName, "Quit", kQuitButton, [this] { Quit(); });
            screen->AddButton(kStayName, "Stay", kStayButton, [this] { Close(); });
            break;
        case FullScreenAd::None:
            break;
    }
    return screen;
}

std::unique_ptr<AdScreen> DrawnAdService::BuildBanner(Scene& scene) const {
    auto screen = std::make_unique<AdScreen>(scene, kBannerName, kBannerSortOrder, kBanner, kPanelColour);
    screen->AddText("Title", kBannerAdvert.title, 24, kBannerTitle);
    screen->AddPicture("Picture", kBannerAdvert.picture, kBannerPicture);
    screen->AddText("Tagline", kBannerAdvert.tagline, 16, kBannerTagline, kNoteColour);
    screen->AddText("Note", "Ad", 10, kBannerNote, kNoteColour);
    return screen;
}

// Derives the parts' state from the elapsed time on each call and stores nothing, so it gives the
// right result for a new overlay too. An interstitial rebuilt 5 seconds after opening has its
// close button at once, as the delay is 3.
void DrawnAdService::ShowTime() {
    if (!showing_ || !overlay_) {
        return;
    }
    switch (showing_->kind) {
        case FullScreenAd::Interstitial:
            // Part also finds inactive objects, which matters here: the button is switched off
            // first and has to be found again to be switched on.
            if (SceneObject* close = overlay_->Part(kCloseName)) {
                close->SetActive(Elapsed() >= kInterstitialCloseDelay);
            }
            break;
        case FullScreenAd::RewardedVideo:
            if (SceneObject* countdown = overlay_->Part(kCountdownName)) {
                countdown->GetComponent<Text>()->text =
                    CountdownText(config_.rewarded_video_seconds - Elapsed());
            }
            break;
        case FullScreenAd::Exit:
        case FullScreenAd::None:
            break;
    }
}

// Reads showing_ without a check, so callers must have made sure that an advert is up.
double DrawnAdService::Elapsed() const {
    return engine_.GetClock().RealTime() - showing_->opened_at;
}

}  // namespace platform
