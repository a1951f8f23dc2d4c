// The properties an Animation's clips drive, and the blend of the values its playing states give them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationProperties.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimationClip;
class AnimationCurve;
class SceneObject;

// Every clip that drives the same property of the same object shares one binding, so their values blend.
// Blend rule, for each channel: within a layer, the weighted average of the values offered; layers take
// their share from the highest down, a layer of total weight w taking w (at most 1) of what the layers
// above left; the shares are then scaled to add up to 1, so a lone state shows its pose at any weight.
// The channels of a property that no playing curve drives keep the object's value.
class AnimationBindings {
public:
    // For each curve of `clip`, the channel it drives on `root` or below it; -1 where the path leads to no
    // object or the object lacks the property, with a warning naming the object, the clip and the curve.
    std::vector<int> Bind(SceneObject& root, const AnimationClip& clip);
    // Offers a state's value for `channel`. Within one pose, states are offered from the highest layer
    // down; a weight of 0 or less adds nothing.
    void Add(int channel, int layer, float weight, float value);
    // Writes the blend of every property offered a value since the last Apply to its object, if that
    // still exists.
    // NOTE: a write may run game code (the "active" flag enables components), which may play clips and
    // bind new targets; Apply walks by index and never holds a reference across a write.
    void Apply();

private:
    class ChannelBlend {
    public:
        void Add(int layer, float weight, float value);
        // The blended value, if any was offered; clears for the next pose.
        std::optional<float> Take();

    private:
        void CloseLayer();

        int layer_ = 0;
        float layer_weight_ = 0.0f;
        float layer_sum_ = 0.0f;  // weighted values of the open layer
        float share_ = 0.0f;      // of the closed layers
        float sum_ = 0.0f;        // their shares times their averages
    };

    struct Target {
        Ref<SceneObject> object;
        std::string property;
        PropertyAccess access;
        int channels;
        int first_channel;  // index of its first channel in channels_
        bool written = false;
        Vec4 last_written{0.0f};  // what the last Apply set
        Vec4 held_after{0.0f};    // what the getter gave right after: unchanged means no one else wrote
    };

    int BindCurve(SceneObject& root, const AnimationClip& clip, const AnimationCurve& curve);
    std::optional<int> FindOrAddTarget(SceneObject& object, const std::string& property, int channels);
    // The values of the channels no curve drives this pose. Read back through the getter, a value may come
    // in another form than was written (Euler angles past 90 degrees of pitch), so while no one else has
    // changed the property the values last written stand.
    static Vec4 Untouched(const Target& target);
    static Vec4 ValueOf(const Target& target, const Vec4& held);
    void Write(Target& target, const Vec4& value);

    std::vector<std::unique_ptr<Target>> targets_;  // stable, for writes that bind new targets
    std::vector<ChannelBlend> channels_;
};

}  // namespace platform
