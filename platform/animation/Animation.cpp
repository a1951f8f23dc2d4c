/*
 * Plays clips on a scene object by keeping one AnimationState per clip name and blending the
 * enabled ones into a pose. Play and CrossFade change the states' weights and enabled flags; the
 * movement itself happens in OnFrame. There time advances, the pose is applied through bindings_,
 * finished states stop and the events gathered on the way are sent to the object's components, in
 * that order. States live in states_, and replacing one there invalidates pointers to it.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/animation/ClipLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {
namespace {

// The kept state never counts as affected. StopAll reaches across layers, while the other mode
// leaves different layers playing.
bool Affects(Animation::PlayMode mode, const AnimationState& kept, const AnimationState& other) {
    return &other != &kept && (mode == Animation::PlayMode::StopAll || other.GetLayer() == kept.GetLayer());
}

}  // namespace

void Animation::SetClips(AnimationClipList clips) {
    clips_ = std::move(clips);
    // Drops the states added through AddClip as well, and with them their playback, so pointers
    // obtained from GetState or AddClip are dead after this call.
    states_.clear();
    for (const std::shared_ptr<const AnimationClip>& clip : clips_.GetClips()) {
        AddClip(clip);
    }
    AddDefaultClip();
}

void Animation::SetClipName(std::string name) {
    clip_name_ = std::move(name);
    AddDefaultClip();
}

AnimationState& Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    auto state = std::make_unique<AnimationState>(std::move(clip));
    const auto same = std::find_if(states_.begin(), states_.end(), [&state](const auto& held) {
        return held->GetName() == state->GetName();
    });
    // A clip of the same name takes over the slot of the old state, which is destroyed. The
    // position in states_ stays, and with it the order among states of equal layer in ApplyPose.
    if (same != states_.end()) {
        *same = std::move(state);
        return **same;
    }
    states_.push_back(std::move(state));
    return *states_.back();
}

AnimationState* Animation::GetState(const std::string& name) const {
    for (const auto& state : states_) {
        if (state->GetName() == name) {
            return state.get();
        }
    }
    return nullptr;
}

bool Animation::Play() {
    return Play(clip_name_);
}

bool Animation::Play(const std::string& name) {
    return Play(name, PlayMode::StopSameLayer);
}

bool Animation::Play(const std::string& name, PlayMode mode) {
    AnimationState* state = Named(name);
    if (state == nullptr) {
        return false;
    }
    PlayState(*state, mode);
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength, PlayMode mode) {
    AnimationState* state = Named(name);
    if (state == nullptr) {
        return false;
    }
    // A fade without length would have no time to run in, so it becomes a plain switch to full
    // weight.
    if (fadeLength <= 0.0f) {
        PlayState(*state, mode);
        return true;
    }
    for (const auto& other : states_) {
        if (other->IsEnabled() && Affects(mode, *state, *other)) {
            other->FadeTo(0.0f, fadeLength);
        }
    }
    // A state that is already enabled keeps its weight, so a fade interrupted at 0.4 goes on from
    // 0.4 to 1. A disabled one starts from 0 to avoid a jump.
    if (!state->IsEnabled()) {
        state->SetWeight(0.0f);
        state->SetEnabled(true);
    }
    state->FadeTo(1.0f, fadeLength);
    return true;
}

void Animation::Rewind() {
    for (const auto& state : states_) {
        state->SetTime(0.0f);
    }
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* state = GetState(name)) {
        state->SetTime(0.0f);
    }
}

void Animation::Stop() {
    for (const auto& state : states_) {
        state->Stop();
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* state = GetState(name)) {
        state->Stop();
    }
}

// Looks at the enabled flag and not at the weight, so a state at weight 0 still counts as playing.
bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->IsEnabled(); });
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* state = GetState(name);
    return state != nullptr && state->IsEnabled();
}

// Applies the current times and weights without advancing them or sending events.
void Animation::Sample() {
    ApplyPose();
}

void Animation::OnEnable() {
    if (play_automatically_) {
        Play();
    }
}

// Finished states are stopped after the pose is applied, so that their last position still reaches
// the object. Events wait in a local list until the loops are over, because a receiver may call
// Play or SetClips and change states_.
void Animation::OnFrame() {
    std::vector<AnimationEvent> events;
    const float delta = Time::Delta();
    for (const auto& state : states_) {
        state->Advance(delta, events);
    }
    ApplyPose();
    for (const auto& state : states_) {
        if (state->IsFinished()) {
            state->Stop();
        }
    }
    Deliver(events);
}

// An empty name stands for the default clip; the result is null if that is empty too or has no
// state.
AnimationState* Animation::Named(const std::string& name) const {
    const std::string& wanted = name.empty() ? clip_name_ : name;
    return wanted.empty() ? nullptr : GetState(wanted);
}

void Animation::StopOthers(const AnimationState& kept, PlayMode mode) {
    for (const auto& other : states_) {
        if (Affects(mode, kept, *other)) {
            other->Stop();
        }
    }
}

void Animation::PlayState(AnimationState& state, PlayMode mode) {
    StopOthers(state, mode);
    state.SetWeight(1.0f);
    state.SetEnabled(true);
}

// An existing state of that name wins over loading. If the library returns no clip, no state is
// added and a later Play of the name returns false.
void Animation::AddDefaultClip() {
    if (clip_name_.empty() || GetState(clip_name_) != nullptr) {
        return;
    }
    if (std::shared_ptr<const AnimationClip> clip = ClipLibrary::Load(clip_name_)) {
        AddClip(std::move(clip));
    }
}

void Animation::ApplyPose() {
    std::vector<AnimationState*> playing;
    for (const auto& state : states_) {
        if (state->IsEnabled() && state->GetWeight() > 0.0f) {
            // Binding is put off until a state first contributes to the pose, then kept.
            // curve_channels_ runs parallel to the clip's curves, and a negative entry marks a
            // curve that the loop below skips.
            if (!state->bound_) {
                state->curve_channels_ = bindings_.Bind(GetSceneObject(), state->GetClip());
                state->bound_ = true;
            }
            playing.push_back(state.get());
        }
    }
    // Higher layers come first, and the stable sort keeps the order of states_ within a layer:
    // layers 0, 2, 0 become 2, 0, 0 with the two zeros in their old order.
    std::stable_sort(playing.begin(), playing.end(), [](const AnimationState* a, const AnimationState* b) {
        return a->GetLayer() > b->GetLayer();
    });
    for (const AnimationState* state : playing) {
        const float time = state->SampleTime();
        const std::vector<AnimationCurve>& curves = state->GetClip().GetCurves();
        for (std::size_t i = 0; i < curves.size(); ++i) {
            if (const int channel = state->curve_channels_[i]; channel >= 0) {
                bindings_.Add(channel, state->GetLayer(), state->GetWeight(), curves[i].Evaluate(time));
            }
        }
    }
    bindings_.Apply();
}

void Animation::Deliver(const std::vector<AnimationEvent>& events) {
    SceneObject& object = GetSceneObject();
    for (const AnimationEvent& event : events) {
        // The insert runs only for an event that nobody received, and succeeds once per operation
        // name. A looping clip therefore logs one warning, not one per pass.
        if (object.SendMessage(event.operation, event.argument) == 0 &&
            unreceived_.insert(event.operation).second) {
            Log::Warning("Animation on " + object.GetPath() +
                         ": no component of the object receives the event \"" + event.operation + "\"");
        }
    }
}

}  // namespace platform
