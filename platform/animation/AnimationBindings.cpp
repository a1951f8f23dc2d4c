/*
 * Blends the values that playing clips offer for object properties and writes the results to the
 * objects. Bind turns each curve of a clip into a channel index, and curves that drive the same
 * property of the same object get the same target. For each pose, Add collects weighted values in
 * the channels, then Apply empties them, fills in the channels nobody offered and hands the result
 * to Write. A target remembers what was last written and what its getter read right after, which
 * lets Untouched and Write tell whether the object has changed since.
 */
#include "platform/animation/AnimationBindings.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {

// Compares the bytes and not the numbers: a NaN matches itself, while 0 and -0 differ.
bool SameBits(const Vec4& a, const Vec4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void AnimationBindings::ChannelBlend::Add(int layer, float weight, float value) {
    if (weight <= 0.0f) {
        return;
    }
    // A change of layer number closes the open layer, so the values of one layer must arrive
    // together. Values of layers 1, 0, 1 would count as three layers.
    if (layer_weight_ > 0.0f && layer != layer_) {
        CloseLayer();
    }
    layer_ = layer;
    layer_weight_ += weight;
    layer_sum_ += weight * value;
}

std::optional<float> AnimationBindings::ChannelBlend::Take() {
    CloseLayer();
    // Dividing by the shares handed out scales them to 1. A lone state of weight 0.25 and value 10
    // has sum 2.5 and share 0.25, which gives back 10.
    const std::optional<float> blended = share_ > 0.0f ? std::optional<float>(sum_ / share_) : std::nullopt;
    *this = ChannelBlend();
    return blended;
}

// Does nothing when no layer is open, so Take can call it on a channel that was offered no value.
void AnimationBindings::ChannelBlend::CloseLayer() {
    if (layer_weight_ <= 0.0f) {
        return;
    }
    // Example: layer 1 offers 10 at weight 0.25, then layer 0 offers 2 at weight 1. Layer 1 takes
    // a share of 0.25 and adds 2.5; layer 0 takes 0.75 of its weight and adds 1.5, so the blend is
    // 4. Once the shares reach 1, lower layers add nothing.
    const float share = (1.0f - share_) * std::min(layer_weight_, 1.0f);
    sum_ += share * (layer_sum_ / layer_weight_);
    share_ += share;
    layer_weight_ = 0.0f;
    layer_sum_ = 0.0f;
}

std::vector<int> AnimationBindings::Bind(SceneObject& root, const AnimationClip& clip) {
    std::vector<int> channels;
    channels.reserve(clip.GetCurves().size());
    for (const AnimationCurve& curve : clip.GetCurves()) {
        channels.push_back(BindCurve(root, clip, curve));
    }
    return channels;
}

void AnimationBindings::Add(int channel, int layer, float weight, float value) {
    channels_[static_cast<std::size_t>(channel)].Add(layer, weight, value);
}

void AnimationBindings::Apply() {
    // Taken before the loop, so targets bound by game code during a write wait for the next Apply.
    const std::size_t count = targets_.size();
    for (std::size_t t = 0; t < count; ++t) {
        Target& target = *targets_[t];
        // Channels are emptied before the object is checked; otherwise the values offered for a
        // destroyed object would pile up from pose to pose.
        std::array<std::optional<float>, AnimationProperties::kMaxChannels> offered{};
        for (int c = 0; c < target.channels; ++c) {
            offered[static_cast<std::size_t>(c)] =
                channels_[static_cast<std::size_t>(target.first_channel + c)].Take();
        }
        const auto end = offered.begin() + target.channels;
        if (!target.object ||
            std::none_of(offered.begin(), end, [](const auto& v) { return v.has_value(); })) {
            continue;
        }
        const bool complete = std::all_of(offered.begin(), end, [](const auto& v) { return v.has_value(); });
        // The object's value is looked up just when some channel was offered nothing. A
        // one-channel target that gets this far is complete, so its getter is not needed.
        Vec4 value = complete ? Vec4(0.0f) : Untouched(target);
        for (int c = 0; c < target.channels; ++c) {
            value[c] = offered[static_cast<std::size_t>(c)].value_or(value[c]);
        }
        Write(target, value);
    }
}

int AnimationBindings::BindCurve(SceneObject& root, const AnimationClip& clip, const AnimationCurve& curve) {
    const auto refuse = [&](const char* reason) {
        const std::string path = curve.GetPath().empty() ? "" : "\"" + curve.GetPath() + "\" ";
        Log::Warning("Animation on " + root.GetPath() + ": clip \"" + clip.GetName() + "\", curve " + path +
                     curve.GetProperty() + ": " + reason + "; the curve plays nothing");
        return -1;
    };
    const std::optional<PropertyChannel> property = AnimationProperties::Resolve(curve.GetProperty());
    if (!property) {
        return refuse("no such property");
    }
    Transform* found =
        curve.GetPath().empty() ? &root.GetTransform() : root.GetTransform().Find(curve.GetPath());
    if (found == nullptr) {
        return refuse("no object at that path");
    }
    const std::optional<int> target =
        FindOrAddTarget(found->GetSceneObject(), property->property, property->channels);
    if (!target) {
        return refuse("the object has nothing this property animates");
    }
    // The channels of a target lie side by side: with a first channel of 6, "localPosition.y" gets
    // index 7.
    return targets_[static_cast<std::size_t>(*target)]->first_channel + property->channel;
}

std::optional<int> AnimationBindings::FindOrAddTarget(SceneObject& object, const std::string& property,
                                                      int channels) {
    for (std::size_t t = 0; t < targets_.size(); ++t) {
        if (targets_[t]->object.Get() == &object && targets_[t]->property == property) {
            return static_cast<int>(t);
        }
    }
    std::optional<PropertyAccess> access = AnimationProperties::Bind(property, object);
    if (!access) {
        return std::nullopt;
    }
    // New channels go at the end, so the indices Bind has already returned stay valid.
    const int first = static_cast<int>(channels_.size());
    targets_.push_back(
        std::make_unique<Target>(Target{&object, property, std::move(*access), channels, first}));
    channels_.resize(channels_.size() + static_cast<std::size_t>(channels));
    return static_cast<int>(targets_.size() - 1);
}

Vec4 AnimationBindings::Untouched(const Target& target) {
    const Vec4 held = target.access.get();
    if (target.written && SameBits(held, target.held_after)) {
        return target.last_written;  // what the object holds is as the last write left it
    }
    // The held bits can differ while the value is the same, as with a quaternion and its negation,
    // which stand for one rotation. The values are therefore compared too before the last written
    // ones are given up.
    const Vec4 current = ValueOf(target, held);
    return target.written && current == ValueOf(target, target.held_after) ? target.last_written : current;
}

Vec4 AnimationBindings::ValueOf(const Target& target, const Vec4& held) {
    return target.access.derive ? target.access.derive(held) : held;
}

void AnimationBindings::Write(Target& target, const Vec4& value) {
    // Most poses of a still clip write what the last one did: onto an object left as that write left it,
    // the write is skipped, so that its transform does not read as moved.
    if (target.written && target.channels > 1 && SameBits(value, target.last_written) &&
        SameBits(target.access.get(), target.held_after)) {
        return;
    }
    target.access.set(value);
    target.last_written = value;
    // Only a property of several channels is read back: a lone channel is always offered when written.
    if (target.channels > 1) {
        // Read after the setter because the object may hold the value in another form than it was
        // given, such as a rotation for angles.
        target.held_after = target.access.get();
    }
    target.written = true;
}

}  // namespace platform
