// What "fresh" means for each piece of process-wide state, and the check of the class-wide events.
#include "tests/support/CleanProcessState.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <string_view>

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "data/SessionManager.h"
#include "frontend/AboutUS.h"
#include "frontend/HeaderFooter.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/Store.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/Ads.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/animation/ClipLibrary.h"
#include "platform/calendar/CalendarClock.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"
#include "platform/store/Prefs.h"
#include "services/DovAdSdkHelper.h"
#include "targets/BreakableWithPerson.h"
#include "targets/BurstTire.h"
#include "targets/CharacterBehaviour.h"
#include "targets/GamePlayManagerHook.h"
#include "targets/SimpleVehicle.h"
#include "weapon/LaserScopeCSharp.h"

namespace testing_support {
namespace {

enum class When { Starting, Ending };

using Environment = std::map<std::string, std::string>;

Environment ReadEnvironment() {
    Environment variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        variables.emplace(text.substr(0, equals),
                          equals == std::string_view::npos ? "" : text.substr(equals + 1));
    }
    return variables;
}

// Read before main, so that what a test sets with setenv (the time zone, PATH, SDL's drivers) ends with it.
const Environment kStartingEnvironment = ReadEnvironment();

void RestoreEnvironment() {
    for (const auto& [name, value] : ReadEnvironment()) {
        if (!kStartingEnvironment.contains(name)) {
            unsetenv(name.c_str());
        }
    }
    for (const auto& [name, value] : kStartingEnvironment) {
        const char* now = std::getenv(name.c_str());
        if (now == nullptr || value != now) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    tzset();
}

// A handler left attached would outlive the fixture it captured and run in the next test.
template <typename Event>
void ExpectNoHandlers(std::string_view name, Event& event, When when) {
    if (!event.HasSubscribers()) {
        return;
    }
    ADD_FAILURE() << event.SubscriberCount() << " handler(s) left on " << name
                  << (when == When::Ending ? " by this test" : " by an earlier test")
                  << ": subscribe through a ScopedConnection, or remove it in the fixture's destructor";
    event.Clear();
}

void ExpectNoHandlersOnClassWideEvents(When when) {
    ExpectNoHandlers("CharacterDamage::OnCharacterDied", platform::CharacterDamage::OnCharacterDied, when);
    ExpectNoHandlers("FPSPlayer::OnUpdateHealth", platform::FPSPlayer::OnUpdateHealth, when);
    ExpectNoHandlers("MainMenu::onMMbuttonclick", SingleSceneTemplate::MainMenu::onMMbuttonclick, when);
    ExpectNoHandlers("LevelSelection::onLSbuttonclick", SingleSceneTemplate::LevelSelection::onLSbuttonclick,
                     when);
    ExpectNoHandlers("Store::onSTbuttonclick", SingleSceneTemplate::Store::onSTbuttonclick, when);
    ExpectNoHandlers("AboutUS::onAUbuttonclick", AboutUS::onAUbuttonclick, when);
    ExpectNoHandlers("LaserScopeCSharp::OnCharacterDied", LaserScopeCSharp::OnCharacterDied, when);
    ExpectNoHandlers("CharacterBehaviour::OnCharacterEscaped", CharacterBehaviour::OnCharacterEscaped, when);
    ExpectNoHandlers("CharacterBehaviour::OnCharacterAlert", CharacterBehaviour::OnCharacterAlert, when);
    ExpectNoHandlers("SimpleVehicle::OnEnemyCarEscaped", SimpleVehicle::OnEnemyCarEscaped, when);
    ExpectNoHandlers("BurstTire::OnEnemyCarAccident", BurstTire::OnEnemyCarAccident, when);
    ExpectNoHandlers("BreakableWithPerson::OnEnemyHit", BreakableWithPerson::OnEnemyHit, when);
    ExpectNoHandlers("GamePlayManagerHook::onWrongEnemyKilled", GamePlayManagerHook::onWrongEnemyKilled,
                     when);
    ExpectNoHandlers("GamePlayManagerHook::OnStartGamePlay", GamePlayManagerHook::OnStartGamePlay, when);
    // The process-wide advertising service's outcome is class-wide in effect: the game's components listen to
    // it.
    ExpectNoHandlers("Ads::Get().RewardedVideoCompleted()", platform::Ads::Get().RewardedVideoCompleted(),
                     when);
}

// The content folder comes first, as the default advertising service reads its configuration from there; the
// log is emptied last, of whatever the old store or service said as they went.
void ResetPlatformState() {
    RestoreEnvironment();
    platform::ContentPath::SetRoot(SNIPER_CONTENT_DIR);
    platform::Prefs::Use(platform::PrefsStore::InMemory());
    platform::Ads::Use(std::make_unique<platform::HeadlessAdService>(
        platform::AdConfig::Load(platform::AdConfig::DefaultFile())));
    // Recording rather than launching: no test may open a real browser by accident.
    platform::Browser::SetHeadless(true);
    platform::Browser::ClearRecorded();
    platform::GameServices::Clear();
    platform::CalendarClock::UseSystemClock();
    platform::RenderSettings::Reset();
    // Loaded by name under the content folder of their time, and open to change by whoever holds one.
    platform::MaterialLibrary::Clear();
    platform::ClipLibrary::Clear();
    platform::Log::SetEcho(true);
    platform::Log::Clear();
}

void ResetGameState() {
    SessionManager::Reset();
    SingleSceneTemplate::Constants::UseBuiltInServicesConfig();
    HeaderFooter::Instance = {};
    SoundManager::Instance = {};
    DovAdSdkHelper::hooks = {};
}

void Reset() {
    ResetGameState();
    ResetPlatformState();
}

}  // namespace

CleanProcessState::CleanProcessState() {
    ExpectNoHandlersOnClassWideEvents(When::Starting);
    Reset();
}

CleanProcessState::~CleanProcessState() {
    ExpectNoHandlersOnClassWideEvents(When::Ending);
    Reset();
}

}  // namespace testing_support
