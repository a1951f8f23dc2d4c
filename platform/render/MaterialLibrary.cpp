/*
 * Builds materials from JSON and keeps those loaded by name in one process-wide cache. Load looks
 * in the cache first; on a miss the name is checked, its file parsed and the value handed to
 * FromJson, which scene files use directly for materials written in place. A failure on the Load
 * path is logged and answered with a plain white material, while FromJson gives null and a reason
 * for its caller to report. FromJson itself never touches the cache, so two equal objects give two
 * materials.
 */
#include "platform/render/MaterialLibrary.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/ContentPath.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"

namespace platform {
namespace {

// Built on the first call, so it is ready however early in the program a material is loaded.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    return cache;
}

// A name maps to one file of the materials folder: no folders, no way out of it.
bool IsMaterialName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

// An absent key counts as success and leaves `out` alone, so a default put there by the caller
// survives. Only a key with a value of another kind fails.
bool ReadText(const nlohmann::json& value, const char* key, std::string& out, std::string& error) {
    if (!value.contains(key)) {
        return true;
    }
    if (!value[key].is_string()) {
        error = std::string("\"") + key + "\" expects a text, got " + detail::JsonKind(value[key]);
        return false;
    }
    out = value[key].get<std::string>();
    return true;
}

// Colours go into the material one by one, so a bad entry leaves the earlier ones set; FromJson
// then drops the whole material.
bool ReadColors(const nlohmann::json& value, Material& material, std::string& error) {
    if (!value.contains("colors")) {
        return true;
    }
    const nlohmann::json& colors = value["colors"];
    if (!colors.is_object()) {
        error = "\"colors\" expects {\"_Color\": [r, g, b, a], ...}, got " + detail::JsonKind(colors);
        return false;
    }
    for (const auto& [property, colour] : colors.items()) {
        Vec4 read(0.0f);
        // Fills the vector through a pointer to its first number, which relies on its four floats
        // lying side by side.
        if (!detail::ReadNumbers(colour, &read[0], 4, error)) {
            // Puts the place in front of the reason ReadNumbers gave, so the message says which
            // colour was wrong.
            error = "\"colors\"/\"" + property + "\" " + error;
            return false;
        }
        material.SetColor(property, read);
    }
    return true;
}

// Makes a misspelt key such as "color" an error instead of a silently ignored setting. A new key
// must be added to this test as well as to FromJson and ToJson.
bool HasOnlyKnownKeys(const nlohmann::json& value, std::string& error) {
    for (const auto& [key, unused] : value.items()) {
        if (key != "name" && key != "shader" && key != "texture" && key != "colors") {
            error = "unknown material key \"" + key + "\" (name, shader, texture, colors)";
            return false;
        }
    }
    return true;
}

std::shared_ptr<Material> ReadFile(const std::string& name) {
    const std::filesystem::path file =
        ContentPath::Resolve(std::filesystem::path("materials") / (name + ".json"));
    std::ifstream stream(file);
    if (!stream) {
        Log::Warning("no material \"" + name + "\" (" + file.string() + "); a plain white one stands in");
        return std::make_shared<Material>(name);
    }
    // The last argument turns parse exceptions off: broken or empty text gives a discarded value,
    // which is tested next.
    const nlohmann::json value = nlohmann::json::parse(stream, nullptr, false);
    std::string error = value.is_discarded() ? "not valid JSON" : std::string();
    // A discarded value is kept from FromJson, which would replace "not valid JSON" with its
    // message about a wrong kind.
    std::shared_ptr<Material> material =
        value.is_discarded() ? nullptr : MaterialLibrary::FromJson(value, name, error);
    if (material == nullptr) {
        Log::Error(file.string() + ": " + error + "; a plain white material stands in");
        return std::make_shared<Material>(name);
    }
    return material;
}

// Gives a material in every case, and a rejected name never becomes a path.
std::shared_ptr<Material> Read(const std::string& name) {
    if (!IsMaterialName(name)) {
        Log::Error("\"" + name + "\" is not a material name (a file name in materials/); a plain white " +
                   "material stands in");
        return std::make_shared<Material>(name);
    }
    return ReadFile(name);
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto found = cache.find(name); found != cache.end()) {
        return found->second;
    }
    return cache.emplace(name, Read(name)).first->second;
}

// Drops only the cache's own references. Renderers still holding a material keep it, and a later
// Load of the same name gives them no part in the new object.
void MaterialLibrary::Clear() {
    Cache().clear();
}

std::shared_ptr<Material> MaterialLibrary::FromJson(const nlohmann::json& value, const std::string& name,
                                                    std::string& error) {
    if (!value.is_object()) {
        error = "expects a material {\"shader\": ..., \"texture\": ..., \"colors\": {...}}, got " +
                detail::JsonKind(value);
        return nullptr;
    }
    // These three start as the defaults that hold when their keys are absent.
    std::string ownName = name;
    std::string shader(Material::kDefaultShader);
    std::string texture;
    // The checks stop at the first failure, so `error` keeps the reason that belongs to it.
    if (!HasOnlyKnownKeys(value, error) || !ReadText(value, "name", ownName, error) ||
        !ReadText(value, "shader", shader, error) || !ReadText(value, "texture", texture, error)) {
        return nullptr;
    }
    auto material = std::make_shared<Material>(ownName);
    material->SetShader(std::move(shader));
    material->SetMainTexture(std::move(texture));
    if (!ReadColors(value, *material, error)) {
        return nullptr;
    }
    return material;
}

// Writes just the four keys that HasOnlyKnownKeys accepts, with the shader and texture given even
// when they are defaults.
nlohmann::json MaterialLibrary::ToJson(const Material& material) {
    nlohmann::json colors = nlohmann::json::object();
    for (const auto& [property, colour] : material.GetColors()) {
        colors[property] = FieldTraits<Vec4>::Write(colour);
    }
    return {{"name", material.GetName()},
            {"shader", material.GetShader()},
            {"texture", material.GetMainTexture()},
            {"colors", colors}};
}

}  // namespace platform
