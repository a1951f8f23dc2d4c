// The properties that clip curves can drive, by name: the transform's built in, others added by modules.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace platform {

class SceneObject;

// Access to one property of one object. A property has one to four channels carried in a Vec4 (x, y, z,
// w; the channels past its count are 0 and ignored).
struct PropertyAccess {
    std::function<void(const Vec4&)> set;
    // Needed for properties of more than one channel: the channels that no curve drives keep their value.
    // Setting again the value last set, while `get` reads what it did right after, must change nothing: such
    // a write is skipped.
    std::function<Vec4()> get;
    // For a value that takes work to make from what the object holds (Euler angles from a rotation): `get`
    // then reads what the object holds, and `derive` makes the value of that. Without it, `get` reads the
    // value itself.
    std::function<Vec4(const Vec4&)> derive = {};
};

// The channel of a property that a curve's property name drives.
struct PropertyChannel {
    std::string property;  // the registered name ("localPosition")
    int channel;           // 0..channels-1
    int channels;
};

// Built in: "localPosition", "localEulerAngles" and "localScale" (three channels each, named in curves as
// "localPosition.x" and so on) and "active" (one channel: the object is active while it is above 0.5).
// A curve names a channel by the property's name alone when the property has one channel, otherwise by the
// name, a dot and x/y/z/w (or r/g/b/a, the same channels).
//
// NOTE: the table is process-wide (like TypeRegistry); modules register their properties from their
// start-up registration function, before any scene plays a clip.
class AnimationProperties {
public:
    static constexpr int kMaxChannels = 4;

    // Given a curve's target object, the access to the property there; nothing when the object lacks what
    // the property needs (a UI property on an object with no graphic).
    using Binder = std::function<std::optional<PropertyAccess>(SceneObject& target)>;

    // Adds a property of 1 to kMaxChannels channels. A name registered twice is a programmer's mistake.
    static void Register(std::string name, Binder binder, int channels = 1);
    // The property and channel that a curve's property name drives; nothing for a name no one registered.
    static std::optional<PropertyChannel> Resolve(std::string_view curveProperty);
    // The access to `property` (a registered name) on `target`, or nothing when the target lacks it.
    static std::optional<PropertyAccess> Bind(const std::string& property, SceneObject& target);
};

}  // namespace platform
