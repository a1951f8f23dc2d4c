/*
 * Turns a scene file's material value into a shared pointer and back: null clears the field, a
 * text goes through the library's cache, and an object builds a material of its own. Write gives
 * the full object even for a material loaded by name, so reading that back makes a separate one.
 */
#include "platform/render/MaterialField.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"

namespace platform {

bool FieldTraits<std::shared_ptr<Material>>::Read(const nlohmann::json& v, std::shared_ptr<Material>& out,
                                                  FieldSite& site, std::string& error) {
    if (v.is_null()) {
        out = nullptr;
        return true;
    }
    if (v.is_string()) {
        out = MaterialLibrary::Load(v.get<std::string>());
        return true;
    }
    if (!v.is_object()) {
        error = "expects a material name or a material {\"shader\": ..., \"colors\": {...}}, got " +
                detail::JsonKind(v);
        return false;
    }
    // FromJson sets the error whenever it gives null, so the null test alone decides the result.
    out = MaterialLibrary::FromJson(v, site.owner.GetName(), error);
    return out != nullptr;
}

nlohmann::json FieldTraits<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v) {
    return v ? MaterialLibrary::ToJson(*v) : nlohmann::json(nullptr);
}

}  // namespace platform
