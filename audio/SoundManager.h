// The game's music and effects, played by identifier at the two volumes the player sets and the store keeps.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Every audio source is scene data and may be absent: an operation on an absent source does nothing, as does
// an identifier or state outside its enumeration.
class SoundManager : public platform::Component {
public:
    enum class Music { MainMenu = 0, GamePlay = 1, Loading = 2 };
    enum class MusicState { Play = 0, Pause = 1, UnPause = 2, Stop = 3 };
    enum class FX {
        ButtonClick = 0,
        LevelFail = 1,
        LevelComplete = 2,
        Scratch = 3,
        Alert = 4,
        HeadShot = 5,
        BodyShot = 6,
        GlassBreak = 7,
        DialogBox = 8,
        Fire = 9,
        SlowMo = 10,
        Stamp = 11,
        HumanHit = 12,
        SirenAmbiance = 13,
        HelicopterAmbiance = 14,
    };

    using Source = platform::Ref<platform::AudioSource>;

    Source mainMenu;  // music tracks
    Source gamePlay;
    Source loading;
    Source buttonClick;  // one effect each
    Source levelFail;
    Source levelComplete;
    Source scratch;
    Source alert;
    Source headShot;
    Source bodyShot;
    Source glassBreak;
    Source dialogBox;
    Source fire;
    Source slowMo;
    Source stampSound;
    std::vector<Source> humanHitSounds;  // variants of the human-hit effect, one picked at random
    Source sirenAmbiance;                // ambience loops
    Source helicopterAmbiance;
    float soundVolume = 0.8f;  // effects volume
    float musicVolume = 0.6f;  // music volume until the stored one is read on enable

    // NOTE: class-wide by design: the registered sound manager that the static operations play through. A
    // manager registers itself when enabled unless a live one is registered already; one destroyed with its
    // scene reads as absent, so the next scene's manager takes over.
    static platform::Ref<SoundManager> Instance;

    // Sets the track's volume to the music volume, then plays it from the start, pauses, resumes or stops it.
    static void SetMusic(Music music, MusicState musicState);
    // Sets the effect's volume to the effects volume and plays it from the start (a playing one restarts).
    static void PlayFX(FX fx);
    // Stops Scratch, Alert, SirenAmbiance or HelicopterAmbiance; any other effect is left alone.
    static void StopFX(FX fx);

    // The effects volume. Setting it stores and flushes it; effects pick it up when next played.
    float SoundVolume() const { return soundVolume; }
    void SoundVolume(float value);
    // The music volume. Setting it stores and flushes it and applies it at once to the menu and gameplay
    // tracks; the loading track picks it up at its next SetMusic.
    float MusicVolume() const { return musicVolume; }
    void MusicVolume(float value);

protected:
    void OnEnable() override;

private:
    // The registered manager; without one the call is logged and nothing plays.
    static SoundManager* Registered(const char* call, int id);
    platform::AudioSource* MusicSource(Music music) const;
    platform::AudioSource* EffectSource(FX fx) const;
    // One of the human-hit variants, each as likely as the others.
    platform::AudioSource* RandomHumanHitSound() const;
};
