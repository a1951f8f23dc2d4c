// What a voice takes from its source while it plays: the settings a source may change at any moment.
#pragma once

namespace platform {

struct VoiceSettings {
    float volume = 1.0f;      // 0..1
    float pitch = 1.0f;       // playback speed, >= 0; 0 holds the voice where it is
    float stereo_pan = 0.0f;  // -1 left only .. 0 centred .. 1 right only
    bool mute = false;        // a muted voice still advances, silently
    bool loop = false;        // honoured by the main voice only; one-shots always end
};

}  // namespace platform
