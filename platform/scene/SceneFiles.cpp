/*
 * Loads a JSON scene file into a scene in stages: parse the file, check its top level, read each
 * object into a plan, then build the plans. The stages run in that order because only the last one
 * is given the scene, so an error in the earlier ones leaves it untouched. Direct loads, builders
 * and the fallback for unregistered names share this one path and differ in who logs the failure.
 * Folder listing and name lookup both work on the same scenes folder.
 */
#include "platform/scene/SceneFiles.h"

#include <algorithm>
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

std::filesystem::path SceneFolder() {
    return ContentPath::Resolve("scenes");
}

// The top of a scene file: an object with an optional "templates" object and an optional "objects" list.
bool CheckDocument(const Json& document, const SourceLocation& file, std::string& error) {
    // The key checks below need an object, so any other kind of JSON value is refused first.
    if (!document.is_object()) {
        error = file.Format("a scene file expects {\"templates\": {...}, \"objects\": [...]}, got " +
                            JsonFile::KindOf(document));
        return false;
    }
    // Unknown keys are errors, so a misspelt "object" fails the load instead of giving a scene
    // without objects.
    for (const auto& [key, value] : document.items()) {
        if (key != "templates" && key != "objects") {
            error =
                file.Child(key).Format("unknown key '" + key + "'; a scene file has templates and objects");
            return false;
        }
    }
    // The contains test must come first: the document is const here, and indexing a const JSON
    // object with a missing key is undefined.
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

// Logs the error itself, as the caller is not the scene manager; Read stays silent so that a
// failure reached through Builder is not logged here too.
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
    // Shared, because template fields keep the library to build copies after this function has
    // returned.
    auto templates =
        std::make_shared<TemplateLibrary>(document.value("templates", Json()), where.Child("templates"));
    PlanReader reader(*templates);
    // Static and const, so that the reference below binds to either list without copying it, and a
    // file without "objects" gives zero roots.
    static const Json kNoObjects = Json::array();
    const Json& objects = document.contains("objects") ? document["objects"] : kNoObjects;
    // Sized up front, one plan per list entry, so plan i belongs to the content at /objects/i.
    std::vector<ObjectPlan> roots(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!reader.ReadObject(objects[i], where.Child("objects").Child(i), roots[i], error)) {
            return false;
        }
    }
    // The null parent puts the roots at the top of the scene. The reader only refers to the
    // library, so it must not be used once the library is moved from here.
    return SceneBuild(scene, std::move(templates)).Build(roots, nullptr, error);
}

SceneBuilder SceneFiles::Builder(std::filesystem::path file) {
    // The scene manager logs the failure with the scene's name.
    return [file = std::move(file)](Scene& scene, std::string& error) { return Read(scene, file, error); };
}

std::filesystem::path SceneFiles::PathOf(std::string_view sceneName) {
    return SceneFolder() / (std::string(sceneName) + ".json");
}

void SceneFiles::InstallFallback(SceneManager& scenes) {
    scenes.SetFallbackSource([](std::string_view name, std::string& missing) -> std::optional<SceneBuilder> {
        // The name is checked before it becomes part of a path, so a name that is not plain never
        // reaches the file lookup.
        if (!JsonFile::IsPlainName(name)) {
            missing = "no scene has that name, and it cannot name a scene file";
            return std::nullopt;
        }
        // With an error code the lookup does not throw on a file system error; it then counts as
        // no file.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(PathOf(name), ignored)) {
            missing = "no scene has that name: there is no file " + PathOf(name).generic_string();
            return std::nullopt;
        }
        // Only the file's existence has been checked so far; its content is read when the builder
        // runs, and errors in it surface there.
        return Builder(PathOf(name));
    });
}

std::vector<std::string> SceneFiles::Names() {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened ends the loop at once with no names, and an error while
    // advancing ends it with the names found so far.
    for (std::filesystem::directory_iterator entry(SceneFolder(), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (entry->path().extension() == ".json" && entry->is_regular_file(ignored)) {
            names.push_back(entry->path().stem().string());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the result the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string SceneFiles::Listing() {
    const std::vector<std::string> names = Names();
    if (names.empty()) {
        return "there are no scene files in " + SceneFolder().generic_string();
    }
    std::string listing = "the scenes in " + SceneFolder().generic_string() + " are ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        listing += (i == 0 ? "" : ", ") + names[i];
    }
    return listing;
}

}  // namespace platform
