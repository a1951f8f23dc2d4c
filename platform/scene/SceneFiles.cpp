#include "platform/scene/SceneFiles.h"

#include <cassert>
#include <memory>
#include <vector>

#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/PlanReader.h"
#include "platform/scene/SceneBuild.h"
#include "platform/scene/TemplateLibrary.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// The top of a scene file: an object with an optional "templates" object and an optional "objects" list.
bool CheckDocument(const Json& document, const SourceLocation& file, std::string& error) {
    if (!document.is_object()) {
        error = file.Format("a scene file expects {\"templates\": {...}, \"objects\": [...]}, got " +
                            JsonFile::KindOf(document));
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "templates" && key != "objects") {
            error =
                file.Child(key).Format("unknown key '" + key + "'; a scene file has templates and objects");
            return false;
        }
    }
    if (document.contains("templates") && !document["templates"].is_object()) {
        error = file.Child("templates")
                    .Format("expects an object of templates by name, got " +
                            JsonFile::KindOf(document["templates"]));
        return false;
    }
    if (document.contains("objects") && !document["objects"].is_array()) {
        error = file.Child("objects").Format("expects a list of objects, got " +
                                             JsonFile::KindOf(document["objects"]));
        return false;
    }
    return true;
}

}  // namespace

bool SceneFiles::Load(Scene& scene, const std::filesystem::path& file, std::string& error) {
    assert(!scene.IsRunning() && "scene files fill a scene before it starts");
    if (!Read(scene, file, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

bool SceneFiles::Read(Scene& scene, const std::filesystem::path& file, std::string& error) {
    Json document;
    if (!JsonFile::Read(file, document, error)) {
        return false;
    }
    const SourceLocation where = SourceLocation::OfFile(file);
    if (!CheckDocument(document, where, error)) {
        return false;
    }
    auto templates =
        std::make_shared<TemplateLibrary>(document.value("templates", Json()), where.Child("templates"));
    PlanReader reader(*templates);
    static const Json kNoObjects = Json::array();
    const Json& objects = document.contains("objects") ? document["objects"] : kNoObjects;
    std::vector<ObjectPlan> roots(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!reader.ReadObject(objects[i], where.Child("objects").Child(i), roots[i], error)) {
            return false;
        }
    }
    return SceneBuild(scene, std::move(templates)).Build(roots, nullptr, error);
}

SceneBuilder SceneFiles::Builder(std::filesystem::path file) {
    return [file = std::move(file)](Scene& scene) {
        std::string error;
        return Load(scene, file, error);
    };
}

std::filesystem::path SceneFiles::PathOf(std::string_view sceneName) {
    return ContentPath::Resolve(std::filesystem::path("scenes") / (std::string(sceneName) + ".json"));
}

void SceneFiles::InstallFallback(SceneManager& scenes) {
    scenes.SetFallbackSource([](std::string_view name) -> std::optional<SceneBuilder> {
        std::error_code ignored;
        if (!JsonFile::IsPlainName(name) || !std::filesystem::is_regular_file(PathOf(name), ignored)) {
            return std::nullopt;
        }
        return Builder(PathOf(name));
    });
}

}  // namespace platform
