// One animated value of a clip: the object and property it drives and the keyframes it passes through.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct Keyframe {
    float time;  // seconds into the clip
    float value;
};

enum class CurveInterpolation {
    Linear,    // straight lines between keys
    Constant,  // each key's value holds until the next key (flags, switches)
};

class AnimationCurve {
public:
    // `path` names the target from the animated object ("" for the object itself, "Barrel/Flash" for a
    // descendant); `property` is a name known to AnimationProperties. `keys` must hold at least one key,
    // sorted by time: ClipFile checks content before it builds a curve.
    AnimationCurve(std::string path, std::string property, std::vector<Keyframe> keys,
                   CurveInterpolation interpolation = CurveInterpolation::Linear);

    const std::string& GetPath() const { return path_; }
    const std::string& GetProperty() const { return property_; }
    const std::vector<Keyframe>& GetKeys() const { return keys_; }
    CurveInterpolation GetInterpolation() const { return interpolation_; }

    // The value at `time`: the first key's value before it and the last key's after it.
    float Evaluate(float time) const;

private:
    std::string path_;
    std::string property_;
    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_;
};

}  // namespace platform
