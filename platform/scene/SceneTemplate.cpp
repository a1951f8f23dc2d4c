/*
 * Reads a template name from a component field into a handle, and later builds copies from it.
 * Reading works only during a scene build, which supplies the plan and the template library; the
 * handle shares ownership of both, so copies can be made after that build is gone.
 */
#include "platform/scene/SceneTemplate.h"

#include <span>

#include "platform/core/Log.h"
#include "platform/scene/ObjectPlan.h"
#include "platform/scene/SceneBuild.h"

namespace platform {

SceneTemplate::SceneTemplate(std::string name, std::shared_ptr<const ObjectPlan> plan,
                             std::shared_ptr<TemplateLibrary> templates)
    : name_(std::move(name)), plan_(std::move(plan)), templates_(std::move(templates)) {}

SceneObject* SceneTemplate::Instantiate(Scene& scene, Transform* parent) const {
    if (!plan_) {
        Log::Error("cannot build a copy: the template field names no template");
        return nullptr;
    }
    // Each copy gets its own build, while the plan and the library are shared between copies.
    SceneBuild build(scene, templates_);
    std::string error;
    // A span of one views the shared plan without copying it, and one plan gives the single root
    // returned below.
    if (!build.Build(std::span<const ObjectPlan>(plan_.get(), 1), parent, error)) {
        Log::Error(error);
        return nullptr;
    }
    return build.Roots().front();
}

bool FieldTraits<SceneTemplate>::Read(const nlohmann::json& v, SceneTemplate& out, FieldSite& site,
                                      std::string& error) {
    if (v.is_null()) {
        // Null clears the field, so a template it held before does not remain.
        out = SceneTemplate();
        return true;
    }
    if (!v.is_string()) {
        error = "expects a template name, got " + detail::JsonKind(v);
        return false;
    }
    // The field site knows its context only by a base type; the cast succeeds just when a scene
    // build is doing the reading.
    auto* build = dynamic_cast<SceneBuild*>(&site.context);
    if (build == nullptr) {
        error = "template fields are read from scene files only";
        return false;
    }
    std::shared_ptr<const ObjectPlan> plan = build->ReadTemplate(v);
    if (plan == nullptr) {
        error = "template '" + v.get<std::string>() + "' is broken";
        return false;
    }
    out = SceneTemplate(v.get<std::string>(), std::move(plan), build->Templates());
    return true;
}

nlohmann::json FieldTraits<SceneTemplate>::Write(const SceneTemplate& v) {
    return v.IsSet() ? nlohmann::json(v.GetName()) : nlohmann::json(nullptr);
}

}  // namespace platform
