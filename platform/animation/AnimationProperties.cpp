/*
 * Keeps the table of properties that curves can drive and gives access to them on a given object.
 * Resolve splits a curve's property name into a registered name and a channel, and Bind then runs
 * that property's binder on the target to get its setter and getter. The built-in transform and
 * active properties are in the table from its first use, and Register adds others to the same
 * table.
 */
#include "platform/animation/AnimationProperties.h"

#include <cassert>
#include <map>

#include "platform/core/SceneObject.h"

namespace platform {
namespace {

// The binder runs once for each Bind call; the channel count sets which suffixes Resolve accepts.
struct RegisteredProperty {
    AnimationProperties::Binder binder;
    int channels;
};

using PropertyTable = std::map<std::string, RegisteredProperty, std::less<>>;

// A transform vector read and written whole through the transform's own accessors.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(const Vec3&)>
RegisteredProperty TransformVector() {
    return {[](SceneObject& target) -> std::optional<PropertyAccess> {
                Transform& transform = target.GetTransform();
                // The accessors keep a reference to the transform, so they must not be called once
                // the object is gone. AnimationBindings checks that the object exists before it
                // uses them.
                return PropertyAccess{[&transform](const Vec4& v) { (transform.*Set)(Vec3(v)); },
                                      [&transform] { return Vec4((transform.*Get)(), 0.0f); }};
            },
            3};
}

// Read as the rotation the transform holds: the angles are made of it only when they are needed.
RegisteredProperty LocalEulerAngles() {
    return {[](SceneObject& target) -> std::optional<PropertyAccess> {
                Transform& transform = target.GetTransform();
                return PropertyAccess{[&transform](const Vec4& v) { transform.SetLocalEulerAngles(Vec3(v)); },
                                      [&transform] {
                                          // The raw quaternion lets the bindings see that nothing
                                          // has changed by comparing bits, without converting to
                                          // angles.
                                          const Quat rotation = transform.GetLocalRotation();
                                          return Vec4(rotation.x, rotation.y, rotation.z, rotation.w);
                                      },
                                      [](const Vec4& held) {
                                          // The quaternion's constructor takes w first, while the
                                          // Vec4 carries it last.
                                          return Vec4(math::QuatToEuler(Quat(held.w, held.x, held.y, held.z)),
                                                      0.0f);
                                      }};
            },
            3};
}

RegisteredProperty ActiveFlag() {
    return {[](SceneObject& target) -> std::optional<PropertyAccess> {
                // Blended or interpolated values can fall between 0 and 1, so the flag switches at
                // the halfway mark: 0.5 is still inactive. With one channel, the setter runs for
                // each pose that offers a value, even an unchanged one.
                return PropertyAccess{[&target](const Vec4& v) { target.SetActive(v.x > 0.5f); },
                                      [&target] { return Vec4(target.IsActiveSelf() ? 1.0f : 0.0f); }};
            },
            1};
}

PropertyTable& Table() {
    // Built on the first call, so Register works however early in start-up it runs.
    static PropertyTable table = {
        {"localPosition", TransformVector<&Transform::GetLocalPosition, &Transform::SetLocalPosition>()},
        {"localEulerAngles", LocalEulerAngles()},
        {"localScale", TransformVector<&Transform::GetLocalScale, &Transform::SetLocalScale>()},
        {"active", ActiveFlag()},
    };
    return table;
}

// x, y, z, w or r, g, b, a: the channel a curve's suffix names, or -1.
int ChannelOf(std::string_view suffix) {
    // A letter's position is its channel: "y" and "g" both give 1.
    static constexpr std::string_view kSpatial = "xyzw";
    static constexpr std::string_view kColour = "rgba";
    if (suffix.size() != 1) {
        return -1;
    }
    const std::size_t spatial = kSpatial.find(suffix[0]);
    const std::size_t colour = kColour.find(suffix[0]);
    const std::size_t found = spatial != std::string_view::npos ? spatial : colour;
    return found != std::string_view::npos ? static_cast<int>(found) : -1;
}

}  // namespace

void AnimationProperties::Register(std::string name, Binder binder, int channels) {
    assert(channels >= 1 && channels <= kMaxChannels && "a property has 1 to 4 channels");
    assert(binder && "a property needs a binder");
    // An existing entry is kept when the name is already taken. The result is read just by the
    // assert, hence the attribute for builds without asserts.
    [[maybe_unused]] const bool added =
        Table().emplace(std::move(name), RegisteredProperty{std::move(binder), channels}).second;
    assert(added && "an animation property is registered twice");
}

std::optional<PropertyChannel> AnimationProperties::Resolve(std::string_view curveProperty) {
    const PropertyTable& table = Table();
    // A bare name is enough for a property of one channel. "localPosition" alone does not pass
    // here and, having no dot, resolves to nothing.
    if (auto whole = table.find(curveProperty); whole != table.end() && whole->second.channels == 1) {
        return PropertyChannel{whole->first, 0, 1};
    }
    // Splitting at the last dot lets a registered name contain dots itself.
    const std::size_t dot = curveProperty.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const auto found = table.find(curveProperty.substr(0, dot));
    const int channel = ChannelOf(curveProperty.substr(dot + 1));
    // "localPosition.y" gives channel 1 of 3, while "localPosition.w" would be channel 3 and is
    // refused. "active.x" is accepted and means the same as "active".
    if (found == table.end() || channel < 0 || channel >= found->second.channels) {
        return std::nullopt;
    }
    return PropertyChannel{found->first, channel, found->second.channels};
}

std::optional<PropertyAccess> AnimationProperties::Bind(const std::string& property, SceneObject& target) {
    const auto found = Table().find(property);
    assert(found != Table().end() && "Bind takes a name that Resolve returned");
    // Empty when the target lacks what the property needs, which is an ordinary outcome: the
    // asserts below check the access only if there is one.
    std::optional<PropertyAccess> access = found->second.binder(target);
    assert((!access || access->set) && "a property's access needs a setter");
    assert((!access || found->second.channels == 1 || access->get) &&
           "a property of several channels needs a getter");
    return access;
}

}  // namespace platform
