/*
 * Keeps a material's colours in an ordered map that is searched by string view, so finding a
 * present property builds no string. A read never adds a colour, so asking for a missing one
 * leaves HasProperty and GetColors as they were.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace platform {

Material::Material(std::string name) : name_(std::move(name)) {
    colors_.emplace(kMainColor, Vec4(1.0f));
}

std::shared_ptr<Material> Material::MakeInstance() const {
    // The copy takes the set of already reported properties along, so an instance stays silent
    // about a missing colour its source has warned of.
    auto instance = std::make_shared<Material>(*this);
    instance->name_ = name_ + " (Instance)";
    return instance;
}

void Material::SetColor(std::string_view property, const Vec4& colour) {
    if (auto found = colors_.find(property); found != colors_.end()) {
        found->second = colour;
    } else {
        colors_.emplace(std::string(property), colour);
    }
}

Vec4 Material::GetColor(std::string_view property) const {
    if (auto found = colors_.find(property); found != colors_.end()) {
        return found->second;
    }
    if (reported_missing_.emplace(property).second) {
        Log::Warning("material '" + name_ + "' has no colour '" + std::string(property) +
                     "'; reading (0, 0, 0, 0)");
    }
    return Vec4(0.0f);
}

bool Material::HasProperty(std::string_view property) const {
    return colors_.contains(property);
}

}  // namespace platform
