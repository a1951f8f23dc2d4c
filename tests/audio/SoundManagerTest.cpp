// The sound manager: identifiers to sources, the two stored volumes, registration, and the scene components.
#include <gtest/gtest.h>
#include <unistd.h>  // Required for: getpid()

#include <array>
#include <filesystem>
#include <string>

#include "audio/AudioRegistration.h"
#include "audio/PlayAmbiance.h"
#include "audio/PlaySound.h"
#include "audio/ScratchHandler.h"
#include "audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "tests/audio/AudioFixture.h"

namespace platform {
namespace {

using FX = SoundManager::FX;
using Music = SoundManager::Music;
using MusicState = SoundManager::MusicState;
using Field = SoundManager::Source SoundManager::*;

// Ties an effect's identifier to the manager's field for it through a pointer to member, so one
// loop can set up, play and check the effects without a switch.
struct EffectCase {
    FX fx;
    Field field;
    bool stoppable;  // StopFX stops it
};

// HumanHit has no row here because it plays one of several sources held in a vector; the tests
// check it through PlayingHumanHit. A new effect with a source of its own needs a row, and the
// array size must grow with it.
const std::array<EffectCase, 14> kEffects = {{
    {FX::ButtonClick, &SoundManager::buttonClick, false},
    {FX::LevelFail, &SoundManager::levelFail, false},
    {FX::LevelComplete, &SoundManager::levelComplete, false},
    {FX::Scratch, &SoundManager::scratch, true},
    {FX::Alert, &SoundManager::alert, true},
    {FX::HeadShot, &SoundManager::headShot, false},
    {FX::BodyShot, &SoundManager::bodyShot, false},
    {FX::GlassBreak, &SoundManager::glassBreak, false},
    {FX::DialogBox, &SoundManager::dialogBox, false},
    {FX::Fire, &SoundManager::fire, false},
    {FX::SlowMo, &SoundManager::slowMo, false},
    {FX::Stamp, &SoundManager::stampSound, false},
    {FX::SirenAmbiance, &SoundManager::sirenAmbiance, true},
    {FX::HelicopterAmbiance, &SoundManager::helicopterAmbiance, true},
}};

// The same pairing for music. The tests that walk this table rely on each track having its own
// source.
const std::array<std::pair<Music, Field>, 3> kTracks = {{
    {Music::MainMenu, &SoundManager::mainMenu},
    {Music::GamePlay, &SoundManager::gamePlay},
    {Music::Loading, &SoundManager::loading},
}};

// Builds managers with real sources on the fixture's mixer. The clips are silent, because these
// tests ask the sources whether they play and how loudly, not what is heard.
class SoundManagerTest : public AudioFixture {
protected:
    // A fresh install, also when the cases share one process.
    SoundManagerTest() {
        // An empty store in memory makes the manager fall back to its default volumes, and an
        // empty log lets tests count lines. Both must happen before a manager is enabled, since
        // enabling reads the volumes.
        Prefs::Use(PrefsStore::InMemory());
        Log::Clear();
    }

    // A manager as a loaded scene holds it: its fields are set before it is first enabled.
    SoundManager& AddManager(bool withSources = true, const std::string& name = "SoundManager") {
        // The object stays inactive until its fields are filled, so activating it at the end is
        // what makes the manager read the volumes and register itself. Without sources the fields
        // stay empty, which is enough for tests of volumes and registration only.
        SceneObject& object = scene().CreateObject(name);
        object.SetActive(false);
        SoundManager& manager = object.AddComponent<SoundManager>();
        if (withSources) {
            // Each clip lasts 2 s, longer than the half-second steps the tests take, so a source
            // found stopped was stopped by a call and did not simply run out.
            for (const auto& [music, field] : kTracks) {
                manager.*field = &AddSource(AudioClip::Silence("track", 2.0, kRate), name + "/track");
            }
            for (const EffectCase& effect : kEffects) {
                manager.*effect.field = &AddSource(AudioClip::Silence("fx", 2.0, kRate), name + "/fx");
            }
            // Three variants, which is also the number of counters in the test of equal chances.
            for (int variant = 0; variant < 3; ++variant) {
                manager.humanHitSounds.push_back(
                    &AddSource(AudioClip::Silence("hit", 2.0, kRate), name + "/hit"));
            }
        }
        object.SetActive(true);
        return manager;
    }
    // Dereferences the field unchecked, so the manager must have been built with its sources.
    static AudioSource& Of(const SoundManager& manager, Field field) { return *(manager.*field); }
    // Returns the index of the first variant playing, or -1 for none. If several play, the later
    // ones go unseen, so a test that counts picks has to stop each one first.
    static int PlayingHumanHit(const SoundManager& manager) {
        for (std::size_t i = 0; i < manager.humanHitSounds.size(); ++i) {
            if (manager.humanHitSounds[i]->IsPlaying()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(SoundManagerTest, FreshInstallPlaysMusicAtPointFourAndEffectsAtPointEightAndStoresBoth) {
    const SoundManager& manager = AddManager();
    SoundManager::SetMusic(Music::MainMenu, MusicState::Play);
    SoundManager::PlayFX(FX::ButtonClick);

    EXPECT_TRUE(manager.mainMenu->IsPlaying());
    EXPECT_FLOAT_EQ(manager.mainMenu->GetVolume(), 0.4f);
    EXPECT_TRUE(manager.buttonClick->IsPlaying());
    EXPECT_FLOAT_EQ(manager.buttonClick->GetVolume(), 0.8f);
    // The -1 fallback is no valid volume, so reading 0.4 and 0.8 proves that the defaults were
    // written to the store and not just used.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Music", -1.0f), 0.4f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Sound", -1.0f), 0.8f);
}

TEST_F(SoundManagerTest, StoredVolumesAreReadWhenEnabled) {
    // The values must be stored before AddManager, which enables the manager and so triggers the
    // read.
    Prefs::SetFloat("Music", 0.25f);
    Prefs::SetFloat("Sound", 0.5f);
    const SoundManager& manager = AddManager();
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(manager.SoundVolume(), 0.5f);
    // The gameplay track has the stored volume already, before any SetMusic call.
    EXPECT_FLOAT_EQ(manager.gamePlay->GetVolume(), 0.25f);
}

// For each effect the inner loop checks the whole table: its own source must play and the other
// thirteen must not, which catches two identifiers leading to one source.
TEST_F(SoundManagerTest, EachEffectPlaysItsOwnSourceAtTheEffectsVolume) {
    SoundManager& manager = AddManager();
    manager.SoundVolume(0.3f);
    for (const EffectCase& effect : kEffects) {
        SoundManager::PlayFX(effect.fx);
        for (const EffectCase& other : kEffects) {
            EXPECT_EQ(Of(manager, other.field).IsPlaying(), other.fx == effect.fx)
                << "after PlayFX(" << static_cast<int>(effect.fx) << "), effect "
                << static_cast<int>(other.fx);
        }
        EXPECT_FLOAT_EQ(Of(manager, effect.field).GetVolume(), 0.3f);
        // Stopped by hand, since StopFX leaves most effects playing, and a source still running
        // would fail the next round.
        Of(manager, effect.field).Stop();
    }
    EXPECT_EQ(PlayingHumanHit(manager), -1);
}

TEST_F(SoundManagerTest, EachTrackPlaysPausesResumesAndStopsAtTheMusicVolume) {
    const SoundManager& manager = AddManager();
    for (const auto& [music, field] : kTracks) {
        AudioSource& track = Of(manager, field);
        SoundManager::SetMusic(music, MusicState::Play);
        EXPECT_TRUE(track.IsPlaying());
        EXPECT_FLOAT_EQ(track.GetVolume(), 0.4f);
        engine_.StepSeconds(0.5f);
        SoundManager::SetMusic(music, MusicState::Pause);
        EXPECT_FALSE(track.IsPlaying());
        // Half a second passes while paused, and the position must still be 0.5 after UnPause. Had
        // the track run on it would read 1.0, and a restart would read 0.
        engine_.StepSeconds(0.5f);
        SoundManager::SetMusic(music, MusicState::UnPause);
        EXPECT_TRUE(track.IsPlaying());
        EXPECT_NEAR(track.GetTime(), 0.5, 1e-3);
        SoundManager::SetMusic(music, MusicState::Stop);
        EXPECT_FALSE(track.IsPlaying());
    }
}

// A volume change is pushed straight to the menu and gameplay tracks, while the loading track
// keeps its old 0.4 until SetMusic is next called for it.
TEST_F(SoundManagerTest, MusicVolumeReachesTheMenuAndGameplayTracksAtOnceAndLoadingAtItsNextSetMusic) {
    SoundManager& manager = AddManager();
    for (const auto& [music, field] : kTracks) {
        SoundManager::SetMusic(music, MusicState::Play);
    }
    manager.MusicVolume(0.1f);
    EXPECT_FLOAT_EQ(manager.mainMenu->GetVolume(), 0.1f);
    EXPECT_FLOAT_EQ(manager.gamePlay->GetVolume(), 0.1f);
    EXPECT_FLOAT_EQ(manager.loading->GetVolume(), 0.4f);
    EXPECT_TRUE(manager.loading->IsPlaying());

    // Pause is enough to bring the new volume in: SetMusic sets it whatever the state asked for,
    // not only on Play.
    SoundManager::SetMusic(Music::Loading, MusicState::Pause);
    EXPECT_FLOAT_EQ(manager.loading->GetVolume(), 0.1f);
}

// SoundVolume leaves the source of an effect already playing alone. PlayFX sets the volume as it
// starts the source, so the second call brings 0.3.
TEST_F(SoundManagerTest, EffectsVolumeAppliesFromTheNextPlayFX) {
    SoundManager& manager = AddManager();
    SoundManager::PlayFX(FX::Alert);
    manager.SoundVolume(0.3f);
    EXPECT_FLOAT_EQ(manager.alert->GetVolume(), 0.8f);
    SoundManager::PlayFX(FX::Alert);
    EXPECT_FLOAT_EQ(manager.alert->GetVolume(), 0.3f);
}

// StopFX does nothing for the other effects, so short sounds play to their end. HumanHit is
// checked separately because it is not in the table.
TEST_F(SoundManagerTest, StopFXStopsOnlyScratchAlertAndTheAmbiences) {
    const SoundManager& manager = AddManager();
    for (const EffectCase& effect : kEffects) {
        SoundManager::PlayFX(effect.fx);
        SoundManager::StopFX(effect.fx);
        EXPECT_EQ(Of(manager, effect.field).IsPlaying(), !effect.stoppable) << static_cast<int>(effect.fx);
    }
    SoundManager::PlayFX(FX::HumanHit);
    SoundManager::StopFX(FX::HumanHit);
    EXPECT_NE(PlayingHumanHit(manager), -1);
}

TEST_F(SoundManagerTest, PlayingAnEffectThatIsPlayingRestartsIt) {
    const SoundManager& manager = AddManager();
    SoundManager::PlayFX(FX::Scratch);
    engine_.StepSeconds(0.5f);
    EXPECT_NEAR(manager.scratch->GetTime(), 0.5, 1e-3);
    SoundManager::PlayFX(FX::Scratch);
    EXPECT_TRUE(manager.scratch->IsPlaying());
    // Exact equality holds because nothing is rendered between the restart and the reading.
    EXPECT_DOUBLE_EQ(manager.scratch->GetTime(), 0.0);
}

// With 3000 picks each variant should come up about 1000 times, with a standard deviation near 26.
// The bounds of 150 either way are more than five deviations wide, and the fixed seed makes the
// run repeatable.
TEST_F(SoundManagerTest, HumanHitPicksEachVariantWithEqualChance) {
    const SoundManager& manager = AddManager();
    Random::Seed(2024u);
    std::array<int, 3> picks{};
    for (int i = 0; i < 3000; ++i) {
        SoundManager::PlayFX(FX::HumanHit);
        const int variant = PlayingHumanHit(manager);
        ASSERT_NE(variant, -1);
        ++picks[static_cast<std::size_t>(variant)];
        // Stops the chosen variant so that the next round finds only its own pick.
        manager.humanHitSounds[static_cast<std::size_t>(variant)]->Stop();
    }
    for (int count : picks) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

// The first half has no checks of its own: it passes if no call fails on empty fields, on a null
// variant or on an identifier outside the enums. The second half repeats the unknown identifiers
// with sources present and checks that none starts.
TEST_F(SoundManagerTest, MissingSourcesAndUnknownIdentifiersDoNothing) {
    SoundManager& bare = AddManager(/*withSources=*/false);
    bare.humanHitSounds.push_back(nullptr);
    // The known effects are 0 to 14, the table's fourteen and HumanHit, so 15 is the first unknown
    // one. Below, music 3 and state 4 play the same part.
    for (int id = 0; id <= 15; ++id) {
        SoundManager::PlayFX(static_cast<FX>(id));
        SoundManager::StopFX(static_cast<FX>(id));
    }
    for (int music = 0; music <= 3; ++music) {
        for (int state = 0; state <= 4; ++state) {
            SoundManager::SetMusic(static_cast<Music>(music), static_cast<MusicState>(state));
        }
    }
    // The bare manager has to go first, because a live one stays registered. Otherwise the calls
    // below would reach it instead of the new manager, and the checks would pass without testing
    // anything.
    scene().Destroy(bare.GetSceneObject());
    engine_.StepFrames(1);

    const SoundManager& manager = AddManager();
    SoundManager::PlayFX(static_cast<FX>(15));
    SoundManager::SetMusic(static_cast<Music>(3), MusicState::Play);
    SoundManager::SetMusic(Music::GamePlay, static_cast<MusicState>(4));
    for (const EffectCase& effect : kEffects) {
        EXPECT_FALSE(Of(manager, effect.field).IsPlaying());
    }
    for (const auto& [music, field] : kTracks) {
        EXPECT_FALSE(Of(manager, field).IsPlaying());
    }
    EXPECT_EQ(PlayingHumanHit(manager), -1);
}

// SetMusic reports a missing manager even for Stop, while StopFX says nothing, hence exactly two
// lines. The count relies on the log having been cleared in the constructor.
TEST_F(SoundManagerTest, WithoutAManagerPlayingIsReportedAndStoppingIsQuiet) {
    SoundManager::PlayFX(FX::HeadShot);
    SoundManager::SetMusic(Music::Loading, MusicState::Stop);
    SoundManager::StopFX(FX::Alert);
    EXPECT_TRUE(Log::Contains("SoundManager::PlayFX(5): no sound manager in this scene; nothing plays"));
    EXPECT_TRUE(Log::Contains("SoundManager::SetMusic(2): no sound manager in this scene; nothing plays"));
    EXPECT_EQ(Log::Lines().size(), 2u);
}

// The first manager enabled keeps the registration while it lives, even when it is disabled and
// another is enabled after it.
TEST_F(SoundManagerTest, ALiveManagerStaysRegisteredAndADestroyedOneIsReplaced) {
    SoundManager& first = AddManager(false, "First");
    SoundManager& second = AddManager(false, "Second");
    EXPECT_EQ(SoundManager::Instance.Get(), &first);
    first.SetEnabled(false);
    second.SetEnabled(false);
    second.SetEnabled(true);
    EXPECT_EQ(SoundManager::Instance.Get(), &first);

    scene().Destroy(first.GetSceneObject());
    engine_.StepFrames(1);
    // Nothing takes over by itself: the second manager is alive and enabled, yet Instance is empty
    // until a manager is next enabled, here the third.
    EXPECT_FALSE(SoundManager::Instance);
    SoundManager& third = AddManager(false, "Third");
    EXPECT_EQ(SoundManager::Instance.Get(), &third);
}

TEST_F(SoundManagerTest, VolumesAreFlushedToTheStoreFileAsTheyAreSet) {
    // The process id in the name keeps test processes running side by side from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sniper-sound-" + std::to_string(::getpid()) + ".db");
    Prefs::Use(PrefsStore::Open(file));
    SoundManager& manager = AddManager(false);
    // Each check opens the file anew while the manager's store is still in use, so it sees what
    // has reached the file and not values held in memory. The defaults are there as soon as the
    // manager is enabled.
    EXPECT_FLOAT_EQ(PrefsStore::Open(file)->GetFloat("Sound", -1.0f), 0.8f);
    EXPECT_FLOAT_EQ(PrefsStore::Open(file)->GetFloat("Music", -1.0f), 0.4f);

    manager.SoundVolume(0.3f);
    manager.MusicVolume(0.2f);
    EXPECT_FLOAT_EQ(PrefsStore::Open(file)->GetFloat("Sound", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(PrefsStore::Open(file)->GetFloat("Music", -1.0f), 0.2f);
    // Prefs moves back to a store in memory before the file is removed, so that it no longer uses
    // the file.
    Prefs::Use(PrefsStore::InMemory());
    std::filesystem::remove(file);
}

// Volumes out of range are brought to the nearest limit, 1.7 to 1 and -0.5 to 0. The corrected
// values are written back too, as the reads through Prefs show.
TEST_F(SoundManagerTest, StoredVolumesOutsideZeroToOneAreHeldToItWithAWarningEach) {
    Prefs::SetFloat("Sound", 1.7f);
    Prefs::SetFloat("Music", -0.5f);
    SoundManager& manager = AddManager(false);
    EXPECT_FLOAT_EQ(manager.SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Sound", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Music", -1.0f), 0.0f);
    EXPECT_TRUE(Log::Contains("progress store: \"Sound\" holds 1.7, outside 0 to 1; it reads as 1"));
    EXPECT_TRUE(Log::Contains("progress store: \"Music\" holds -0.5, outside 0 to 1; it reads as 0"));
}

TEST_F(SoundManagerTest, SceneEventsReachTheirEffectsByName) {
    // Registration comes before any message, as the operations are found by name.
    RegisterAudioComponents();
    const SoundManager& manager = AddManager();
    SceneObject& events = scene().CreateObject("Events");
    PlayAmbiance& ambiance = events.AddComponent<PlayAmbiance>();
    events.AddComponent<PlaySound>();
    events.AddComponent<ScratchHandler>();

    // The three components share one object, and a count of 1 shows that just one of them answers
    // each name. PlayLevelSound is the one whose name differs from its source: it plays the dialog
    // box sound.
    for (const char* operation : {"PlaySirenAmbiance", "PlayHelicopterAmbiance", "PlayLevelSound",
                                  "PlayStampSound", "PlayScratchSound"}) {
        EXPECT_EQ(events.SendMessage(operation), 1) << operation;
    }
    for (const AudioSource* source :
         {manager.sirenAmbiance.Get(), manager.helicopterAmbiance.Get(), manager.dialogBox.Get(),
          manager.stampSound.Get(), manager.scratch.Get()}) {
        EXPECT_TRUE(source->IsPlaying());
    }
    events.SendMessage("StopScratchSound");
    events.SendMessage("StopSirenAmbiance");
    EXPECT_FALSE(manager.scratch->IsPlaying());
    EXPECT_FALSE(manager.sirenAmbiance->IsPlaying());
    // The siren is started again so that it is playing when the component is disabled below; the
    // helicopter follows after its own stop is checked.
    events.SendMessage("PlaySirenAmbiance");
    events.SendMessage("StopHelicopterAmbiance");
    EXPECT_FALSE(manager.helicopterAmbiance->IsPlaying());

    events.SendMessage("PlayHelicopterAmbiance");
    // Disabling this component stops both ambiences but leaves the dialog box sound alone, as that
    // belongs to another component.
    ambiance.SetEnabled(false);
    EXPECT_FALSE(manager.sirenAmbiance->IsPlaying());
    EXPECT_FALSE(manager.helicopterAmbiance->IsPlaying());
    EXPECT_TRUE(manager.dialogBox->IsPlaying());

    // A message can carry a value: the volume goes to the manager's setter by name and reaches the
    // menu track at once.
    manager.GetSceneObject().SendMessage("MusicVolume", 0.5f);
    EXPECT_FLOAT_EQ(manager.mainMenu->GetVolume(), 0.5f);
}

}  // namespace
}  // namespace platform
