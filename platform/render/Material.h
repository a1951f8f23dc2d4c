// How a surface is drawn: a shader name, a main picture and named colour properties ("_Color", "_TintColor").
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace platform {

// A material is shared by every renderer given it (Renderer::SetSharedMaterial, or a scene file naming a
// material of the content folder); a renderer that wants its own copy asks for an instance
// (Renderer::GetMaterial). Colours are red, green, blue, alpha, normally in 0..1; they are not clamped, so
// that tints may brighten.
class Material {
public:
    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kDefaultShader = "Standard";

    // A material with "_Color" white, the standard shader and no picture.
    explicit Material(std::string name);

    // A copy with the same shader, picture and colours, named "<name> (Instance)".
    std::shared_ptr<Material> MakeInstance() const;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Which of the renderer's programs draws it: "Standard", "Particles/Additive", "Skybox", ...
    const std::string& GetShader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    // The picture's name in the content folder, or empty for none.
    const std::string& GetMainTexture() const { return main_texture_; }
    void SetMainTexture(std::string picture) { main_texture_ = std::move(picture); }

    // Sets the colour property `property`, adding it when the material lacks it.
    void SetColor(std::string_view property, const Vec4& colour);
    // The colour property `property`; (0, 0, 0, 0) for one the material lacks, with a warning naming the
    // material and the property the first time it is asked for.
    Vec4 GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    const std::map<std::string, Vec4, std::less<>>& GetColors() const { return colors_; }

private:
    std::string name_;
    std::string shader_{kDefaultShader};
    std::string main_texture_;
    std::map<std::string, Vec4, std::less<>> colors_;
    mutable std::set<std::string, std::less<>> reported_missing_;  // so a per-frame read warns only once
};

}  // namespace platform
