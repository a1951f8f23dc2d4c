// The legacy clip player: plays, blends and cross-fades an object's clips by name and delivers their events.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimationClipList.h"
#include "platform/animation/AnimationState.h"
#include "platform/core/Component.h"

namespace platform {

// Holds one AnimationState per clip. Playback advances in game time, in the component's per-frame call
// (OnFrame): the time scale stretches it and 0 freezes it, fades included; nothing moves while the component
// is disabled. Each frame, in this order: every state advances (fades, then time), the blended pose is
// written to the objects (see AnimationBindings for the blend), Once states that reached an end stop, and
// the events passed are delivered by SendMessage on this object, state by state in the order playback met
// them. A clip change made by game code in its own OnFrame shows in the pose of the frame in which this
// component next runs its OnFrame (so possibly the next one), or at once through Sample().
// A name the component does not hold plays nothing: Play and CrossFade return false.
class Animation : public Component {
public:
    enum class PlayMode {
        StopSameLayer,  // the other clips of the clip's layer stop, or fade out
        StopAll,        // every other clip stops, or fades out
    };

    // Scene fields: "clips", "clip" and "playAutomatically".
    AnimationClipList GetClips() const { return clips_; }
    // Replaces the states by one per clip of the list that could be loaded, plus the default clip.
    void SetClips(AnimationClipList clips);
    std::string GetClipName() const { return clip_name_; }
    // The default clip; loaded from the content folder and added when the component does not hold it.
    void SetClipName(std::string name);
    // Plays the default clip each time the component is enabled. On by default.
    bool GetPlayAutomatically() const { return play_automatically_; }
    void SetPlayAutomatically(bool play) { play_automatically_ = play; }

    // Holds a clip made in code, replacing a state of the same name.
    AnimationState& AddClip(std::shared_ptr<const AnimationClip> clip);
    // The state of the clip `name`; null when the component does not hold it.
    AnimationState* GetState(const std::string& name) const;
    AnimationState* operator[](const std::string& name) const { return GetState(name); }

    // Plays the default clip.
    bool Play();
    // Plays `name` (the default clip when empty) at full weight, stopping the others `mode` names. A
    // playing clip plays on from where it is; a stopped one starts from its start.
    bool Play(const std::string& name);
    bool Play(const std::string& name, PlayMode mode);
    // Fades `name` in while the others `mode` names fade out, over `fadeLength` seconds of game time; each
    // weight moves from where it stands. Faded-out clips stop. 0 seconds is Play.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Puts clips back to time 0; a playing one plays on from there.
    void Rewind();
    void Rewind(const std::string& name);
    // Stops and rewinds.
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Writes the pose of the states as they stand now, without advancing them or delivering events.
    void Sample();

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    // The state a play call names: the default clip for an empty name.
    AnimationState* Named(const std::string& name) const;
    void StopOthers(const AnimationState& kept, PlayMode mode);
    void PlayState(AnimationState& state, PlayMode mode);
    void AddDefaultClip();
    void ApplyPose();
    void Deliver(const std::vector<AnimationEvent>& events);

    AnimationClipList clips_;
    std::string clip_name_;
    bool play_automatically_ = true;
    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationBindings bindings_;
    std::set<std::string, std::less<>> unreceived_;  // event operations already reported as received by none
};

}  // namespace platform
