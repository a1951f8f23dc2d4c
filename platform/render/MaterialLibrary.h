// The content folder's materials by name (materials/<name>.json), each file read once, and the JSON form of a
// material that those files and scene files share.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class Material;

// NOTE: the cache is process-wide, so that every renderer naming a material shares one object, as a shared
// material must, and a missing or broken file is reported once however many renderers name it. A change to a
// shared material therefore lasts until Clear, across scene loads.
class MaterialLibrary {
public:
    // The material `name`. Never null: when the content folder has no such file (a warning) or the file is
    // broken (an error naming the file and the reason), a plain white material of that name stands in.
    static std::shared_ptr<Material> Load(const std::string& name);
    // Forgets every material, so that the next Load reads the files again.
    static void Clear();

    // The JSON form: {"name": text, "shader": text, "texture": text, "colors": {"_Color": [r, g, b, a],
    // ...}}, every key optional; colours it does not list keep a new material's ("_Color" white). `name` is
    // used when the value has none. Null, with `error` set, for anything else.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& value, const std::string& name,
                                              std::string& error);
    static nlohmann::json ToJson(const Material& material);
};

}  // namespace platform
