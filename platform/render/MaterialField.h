// Material fields of scene files: a material of the content folder by name, or one written in place.
#pragma once

#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"

namespace platform {

class Material;

// In a scene file: "WeaponMetal" names materials/WeaponMetal.json, shared with every other field naming it;
// {"shader": ..., "texture": ..., "colors": {...}} (MaterialLibrary::FromJson) makes a material for this
// field alone, named after the field's object unless it says otherwise; null is no material. Shown back as
// the material's JSON form.
template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static constexpr const char* kKind = "material";
    static bool Read(const nlohmann::json& v, std::shared_ptr<Material>& out, FieldSite& site,
                     std::string& error);
    static nlohmann::json Write(const std::shared_ptr<Material>& v);
};

}  // namespace platform
