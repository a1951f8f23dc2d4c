#include "platform/scene/SceneTemplate.h"

#include <span>

#include "platform/core/Log.h"
#include "platform/scene/ObjectSpec.h"
#include "platform/scene/SceneBuild.h"

namespace platform {

SceneTemplate::SceneTemplate(std::string name, std::shared_ptr<const ObjectSpec> spec,
                             std::shared_ptr<TemplateLibrary> templates)
    : name_(std::move(name)), spec_(std::move(spec)), templates_(std::move(templates)) {}

SceneObject* SceneTemplate::Instantiate(Scene& scene, Transform* parent) const {
    if (!spec_) {
        Log::Error("cannot build a copy: the template field names no template");
        return nullptr;
    }
    SceneBuild build(scene, templates_);
    std::string error;
    if (!build.Build(std::span<const ObjectSpec>(spec_.get(), 1), parent, error)) {
        Log::Error(error);
        return nullptr;
    }
    return build.Roots().front();
}

bool FieldTraits<SceneTemplate>::Read(const nlohmann::json& v, SceneTemplate& out, FieldSite& site,
                                      std::string& error) {
    if (v.is_null()) {
        out = SceneTemplate();
        return true;
    }
    if (!v.is_string()) {
        error = "expects a template name, got " + detail::JsonKind(v);
        return false;
    }
    auto* build = dynamic_cast<SceneBuild*>(&site.context);
    if (build == nullptr) {
        error = "template fields are read from scene files only";
        return false;
    }
    std::shared_ptr<const ObjectSpec> spec = build->ReadTemplate(v);
    if (spec == nullptr) {
        error = "template '" + v.get<std::string>() + "' is broken";
        return false;
    }
    out = SceneTemplate(v.get<std::string>(), std::move(spec), build->Templates());
    return true;
}

nlohmann::json FieldTraits<SceneTemplate>::Write(const SceneTemplate& v) {
    return v.IsSet() ? nlohmann::json(v.GetName()) : nlohmann::json(nullptr);
}

}  // namespace platform
