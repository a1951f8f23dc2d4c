/*
 * Keeps one flat list of voices and advances it block by block. The start calls build a Voice and
 * hand it to StartVoice; the other voice calls match voices to an owner by address, then read,
 * change or erase them. Render adds the voices that are due and not paused into the block, drops
 * those that have ended and then moves frames_rendered_, the clock that start frames are measured
 * against.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

// A scheduled time that lands within this fraction of a frame of a frame boundary starts on that frame, so
// a time computed as frames ÷ rate maps back to the same frame despite rounding.
constexpr double kFrameTolerance = 1e-6;

struct StereoGain {
    float left;
    float right;
};

// Pan only lowers the opposite side: 0.5 at full volume gives left 0.5 and right 1.0. Mute zeroes
// the gain and nothing else, so a muted voice still advances.
StereoGain GainOf(const VoiceSettings& settings, float volumeScale) {
    const float gain = settings.mute ? 0.0f : settings.volume * volumeScale;
    const float pan = settings.stereo_pan;
    return {gain * (pan > 0.0f ? 1.0f - pan : 1.0f), gain * (pan < 0.0f ? 1.0f + pan : 1.0f)};
}

// The clip's value between two frames; past the last frame a looping voice blends into the first one and
// any other holds the last.
float Interpolated(const AudioClip& clip, double position, int channel, bool loop) {
    // The position must lie within the clip, which RenderVoice ensures. Position 2.25 between
    // samples 0.4 and 0.8 gives 0.4 + 0.4 × 0.25 = 0.5.
    const auto index = static_cast<std::int64_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    const std::int64_t next = index + 1 < clip.FrameCount() ? index + 1 : (loop ? 0 : index);
    const float here = clip.Sample(index, channel);
    return here + (clip.Sample(next, channel) - here) * fraction;
}

}  // namespace

Mixer::Mixer(int sampleRate) : sample_rate_(sampleRate) {
    assert(sampleRate > 0 && "a mixer needs a positive sample rate");
}

void Mixer::StartMain(const AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                      const VoiceSettings& settings) {
    StartVoice({&owner, std::move(clip), settings, 1.0f, true, false, frames_rendered_, 0.0});
}

void Mixer::ScheduleMain(const AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                         const VoiceSettings& settings, double audioTime) {
    // Rounding up never starts a voice a whole frame early: at 48000 Hz, 1.00001 s is 48000.48 and
    // becomes frame 48001.
    const auto due = static_cast<std::int64_t>(std::ceil(audioTime * sample_rate_ - kFrameTolerance));
    StartVoice({&owner, std::move(clip), settings, 1.0f, true, false, std::max(due, frames_rendered_), 0.0});
}

void Mixer::StartOneShot(const AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                         const VoiceSettings& settings, float volumeScale) {
    StartVoice({&owner, std::move(clip), settings, volumeScale, false, false, frames_rendered_, 0.0});
}

void Mixer::StartVoice(Voice voice) {
    assert(voice.clip != nullptr && "a voice needs a clip");
    // Removing the old main voice first keeps at most one per owner, which FindMain relies on when
    // it takes the first match.
    if (voice.main) {
        StopMain(*voice.owner);
    }
    voices_.push_back(std::move(voice));
}

void Mixer::StopMain(const AudioSource& owner) {
    std::erase_if(voices_, [&owner](const Voice& voice) { return voice.main && voice.owner == &owner; });
}

void Mixer::StopAll(const AudioSource& owner) {
    std::erase_if(voices_, [&owner](const Voice& voice) { return voice.owner == &owner; });
}

void Mixer::SetMainPaused(const AudioSource& owner, bool paused) {
    if (Voice* voice = FindMain(owner)) {
        voice->paused = paused;
    }
}

void Mixer::ApplySettings(const AudioSource& owner, const VoiceSettings& settings) {
    for (Voice& voice : voices_) {
        if (voice.owner == &owner) {
            voice.settings = settings;
        }
    }
}

bool Mixer::HasMain(const AudioSource& owner) const {
    return FindMain(owner) != nullptr;
}

bool Mixer::IsMainPaused(const AudioSource& owner) const {
    const Voice* voice = FindMain(owner);
    return voice != nullptr && voice->paused;
}

double Mixer::MainTime(const AudioSource& owner) const {
    const Voice* voice = FindMain(owner);
    return voice != nullptr ? voice->position / voice->clip->SampleRate() : 0.0;
}

void Mixer::SetMainTime(const AudioSource& owner, double seconds) {
    if (Voice* voice = FindMain(owner)) {
        const auto length = static_cast<double>(voice->clip->FrameCount());
        // Positions count clip frames, hence the clip's rate and not the mixer's. At the very end
        // a looping voice wraps to 0 on its next render and any other voice ends.
        voice->position = std::clamp(seconds * voice->clip->SampleRate(), 0.0, length);
    }
}

// Serves both FindMain overloads. The pointer leads into voices_, so it must not be kept across a
// call that adds or erases voices.
template <typename Voices>
auto* Mixer::FindMainIn(Voices& voices, const AudioSource& owner) {
    const auto found = std::find_if(voices.begin(), voices.end(), [&owner](const Voice& voice) {
        return voice.main && voice.owner == &owner;
    });
    return found != voices.end() ? &*found : nullptr;
}

Mixer::Voice* Mixer::FindMain(const AudioSource& owner) {
    return FindMainIn(voices_, owner);
}

const Mixer::Voice* Mixer::FindMain(const AudioSource& owner) const {
    return FindMainIn(voices_, owner);
}

void Mixer::Render(int frameCount, float* out) {
    assert(frameCount >= 0 && "cannot render a negative number of frames");
    const std::size_t sampleCount = 2 * static_cast<std::size_t>(frameCount);
    if (out != nullptr) {
        std::fill(out, out + sampleCount, 0.0f);
    }
    // The pause test comes first, so a paused voice is neither advanced nor removed.
    std::erase_if(voices_,
                  [&](Voice& voice) { return !voice.paused && !RenderVoice(voice, frameCount, out); });
    // Clamping waits for the full sum, so 0.8 + 0.8 - 0.7 comes out as 0.9 rather than being cut
    // at 1.0 midway.
    if (out != nullptr) {
        std::transform(out, out + sampleCount, out,
                       [](float sample) { return std::clamp(sample, -1.0f, 1.0f); });
    }
    frames_rendered_ += frameCount;
}

bool Mixer::RenderVoice(Voice& voice, int frameCount, float* out) const {
    const AudioClip& clip = *voice.clip;
    const auto length = static_cast<double>(clip.FrameCount());
    // One-shots carry the owner's loop setting too, but must end. An empty clip cannot loop, as
    // the fmod below would divide by zero.
    const bool loop = voice.main && voice.settings.loop && clip.FrameCount() > 0;
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 in a 48000 Hz mixer moves 0.5.
    // Pitch 0 holds the position.
    const double step = static_cast<double>(voice.settings.pitch) * clip.SampleRate() / sample_rate_;
    const StereoGain gain = GainOf(voice.settings, voice.volume_scale);
    const int rightChannel = clip.Channels() - 1;
    // A voice due at frame 1000 in a block that begins at 768 enters at offset 232; one whose
    // start has passed enters at 0.
    const std::int64_t first = std::max<std::int64_t>(0, voice.start_frame - frames_rendered_);
    if (first >= frameCount) {
        return true;  // scheduled for a later block
    }
    for (std::int64_t frame = first; frame < frameCount; ++frame) {
        if (voice.position >= length) {
            if (!loop) {
                return false;
            }
            // The remainder keeps the overshoot, so 100.5 in a 100-frame clip continues at 0.5,
            // and it also copes with steps longer than the clip.
            voice.position = std::fmod(voice.position, length);
        }
        if (out != nullptr) {
            out[2 * frame] += gain.left * Interpolated(clip, voice.position, 0, loop);
            out[2 * frame + 1] += gain.right * Interpolated(clip, voice.position, rightChannel, loop);
        }
        voice.position += step;
    }
    // A voice that used up its clip in this block is dropped now, not one render later.
    return loop || voice.position < length;
}

}  // namespace platform
