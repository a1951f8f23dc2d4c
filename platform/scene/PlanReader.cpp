/*
 * Flattens a JSON object and the templates it builds on into one ObjectPlan by applying layers to
 * the same target, innermost template first. Apply handles one layer: it goes through
 * ApplyTemplate for the layer below, then hands each key to ApplyKey, and ApplyChildren calls
 * Apply again for nested objects. Each value is stored with the place that wrote it, so later
 * errors can point there. The recursion shares `expanding_` and `depth_`, which bound templates
 * and children, and the first failure stops everything with its message in `error_`.
 */
#include "platform/scene/PlanReader.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/scene/JsonFile.h"
#include "platform/scene/TemplateLibrary.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Keys that a later layer simply replaces. Values are stored without a type check here;
// SceneBuild::ApplyProperties checks them. A new entry also needs handling there and a mention in
// ApplyKey's message.
constexpr std::pair<std::string_view, std::optional<PlanValue> ObjectPlan::*> kProperties[] = {
    {"tag", &ObjectPlan::tag},           {"layer", &ObjectPlan::layer},       {"active", &ObjectPlan::active},
    {"position", &ObjectPlan::position}, {"rotation", &ObjectPlan::rotation}, {"scale", &ObjectPlan::scale},
};

// Matches the whole key, suffix included, so "Button" and "Button#2" are separate components. One
// that is found keeps its place in the order and the location of the layer that first named it.
ComponentPlan& FindOrAddComponent(ObjectPlan& target, const std::string& key, const SourceLocation& where) {
    auto found = std::find_if(target.components.begin(), target.components.end(),
                              [&key](const ComponentPlan& component) { return component.key == key; });
    if (found != target.components.end()) {
        return *found;
    }
    return target.components.emplace_back(ComponentPlan{key, where, {}});
}

// Replaces value and location together, so an error in an overridden field points at the override.
// The field keeps its position, and fields are later read in that order.
void SetField(ComponentPlan& component, const std::string& name, PlanValue value) {
    auto found = std::find_if(component.fields.begin(), component.fields.end(),
                              [&name](const auto& field) { return field.first == name; });
    if (found != component.fields.end()) {
        found->second = std::move(value);
    } else {
        component.fields.emplace_back(name, std::move(value));
    }
}

// "A -> B -> name" from the templates being applied at and after `first`.
std::string ChainText(std::vector<std::string>::const_iterator first,
                      const std::vector<std::string>& expanding, const std::string& name) {
    // With A, B and C being applied and B named again, `first` points at B and the text is "B -> C
    // -> B".
    std::string text;
    for (auto step = first; step != expanding.end(); ++step) {
        text += *step + " -> ";
    }
    return text + name;
}

}  // namespace

bool PlanReader::ReadObject(const Json& object, const SourceLocation& where, ObjectPlan& out,
                            std::string& error) {
    // On failure `out` may hold the keys applied so far; use it only when this returns true.
    if (!Apply(out, object, where, true)) {
        error = error_;
        return false;
    }
    return true;
}

bool PlanReader::ReadTemplate(const std::string& name, const SourceLocation& usedAt, ObjectPlan& out,
                              std::string& error) {
    if (!ApplyTemplate(out, name, usedAt, usedAt)) {
        error = error_;
        return false;
    }
    // ApplyName refuses empty names, so an empty one here means that no layer gave a name.
    if (out.name.empty()) {
        out.name = name;
    }
    return true;
}

bool PlanReader::Apply(ObjectPlan& target, const Json& layer, const SourceLocation& where,
                       bool nameRequired) {
    if (!layer.is_object()) {
        return Fail(where, "an object expects {\"name\": ..., ...}, got " + JsonFile::KindOf(layer));
    }
    if (nameRequired && !layer.contains("name")) {
        return Fail(where, "an object needs a \"name\"");
    }
    // The template goes first whatever the key order, so that every key of this layer overrides it.
    if (layer.contains("template")) {
        const Json& name = layer["template"];
        if (!name.is_string()) {
            return Fail(where.Child("template"), "expects a template name, got " + JsonFile::KindOf(name));
        }
        if (!ApplyTemplate(target, name.get<std::string>(), where, where.Child("template"))) {
            return false;
        }
    }
    // Set after the template has been applied, so the outermost layer's location is the one that
    // stays.
    target.where = where;
    for (const auto& [key, value] : layer.items()) {
        if (!ApplyKey(target, key, value, where.Child(key))) {
            return false;
        }
    }
    return true;
}

bool PlanReader::ApplyTemplate(ObjectPlan& target, const std::string& name, const SourceLocation& usedAt,
                               const SourceLocation& reportAt) {
    // The names stay listed while a template's children are read too, so a template whose child
    // uses that same template is also caught as a cycle.
    if (auto cycle = std::find(expanding_.begin(), expanding_.end(), name); cycle != expanding_.end()) {
        return Fail(reportAt, "template cycle: " + ChainText(cycle, expanding_, name));
    }
    if (expanding_.size() == kMaxTemplateDepth) {
        return Fail(reportAt, "templates are built on templates more than " +
                                  std::to_string(kMaxTemplateDepth) +
                                  " deep: " + ChainText(expanding_.begin(), expanding_, name));
    }
    // Find receives `error_` itself, which is why a null entry returns without a call to Fail.
    const TemplateLibrary::Entry* entry = templates_.Find(name, reportAt, error_);
    if (entry == nullptr) {
        return false;
    }
    // The entry is still in use while nested templates call Find again, so its pointer has to stay
    // valid across those calls. The name is popped before the result is returned, which keeps the
    // list balanced after a failure.
    expanding_.push_back(name);
    const bool applied =
        Apply(target, entry->object, SourceLocation::InTemplate(entry->where, name, usedAt), false);
    expanding_.pop_back();
    return applied;
}

bool PlanReader::ApplyKey(ObjectPlan& target, const std::string& key, const Json& value,
                          const SourceLocation& where) {
    // Apply has already merged the template before it walks the keys.
    if (key == "template") {
        return true;
    }
    if (key == "name") {
        return ApplyName(target, value, where);
    }
    if (key == "components") {
        return ApplyComponents(target, value, where);
    }
    if (key == "children") {
        return ApplyChildren(target, value, where);
    }
    for (const auto& [property, member] : kProperties) {
        if (key == property) {
            // The whole value is replaced, arrays included. A null is stored like any other value,
            // so it does not bring back a default; it fails the later type check.
            target.*member = PlanValue{value, where};
            return true;
        }
    }
    return Fail(where,
                "unknown key '" + key +
                    "'; an object takes name, template, tag, layer, active, position, rotation, scale, "
                    "components and children");
}

bool PlanReader::ApplyName(ObjectPlan& target, const Json& value, const SourceLocation& where) {
    if (!value.is_string()) {
        return Fail(where, "expects a text, got " + JsonFile::KindOf(value));
    }
    std::string name = value.get<std::string>();
    // Paths separate names with '/', so such a name could never be referred to.
    if (name.empty() || name.find('/') != std::string::npos) {
        return Fail(where, "a name must be a non-empty text without '/'");
    }
    target.name = std::move(name);
    return true;
}

bool PlanReader::ApplyComponents(ObjectPlan& target, const Json& value, const SourceLocation& where) {
    if (!value.is_object()) {
        return Fail(where, "expects an object of components by type name, got " + JsonFile::KindOf(value));
    }
    // Fields the layer doesn't mention keep their inherited values, and an empty object still adds
    // the component.
    for (const auto& [key, fields] : value.items()) {
        const SourceLocation at = where.Child(key);
        if (!fields.is_object()) {
            return Fail(at, "a component expects an object of fields, got " + JsonFile::KindOf(fields));
        }
        ComponentPlan& component = FindOrAddComponent(target, key, at);
        for (const auto& [field, fieldValue] : fields.items()) {
            SetField(component, field, PlanValue{fieldValue, at.Child(field)});
        }
    }
    return true;
}

bool PlanReader::ApplyChildren(ObjectPlan& target, const Json& value, const SourceLocation& where) {
    if (!value.is_array()) {
        return Fail(where, "expects a list of objects, got " + JsonFile::KindOf(value));
    }
    // Only children of the layers below merge by name, each at most once: siblings that share a name within
    // one layer stay apart.
    const std::size_t inherited = target.children.size();
    std::vector<bool> merged(inherited, false);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& child = value[i];
        // `inherited` doubles as "no match". With Buy and Sell inherited and a layer listing Buy,
        // Buy and Exit, the first Buy merges into index 0 and the others are appended: Buy, Sell,
        // Buy, Exit.
        std::size_t match = inherited;
        // A malformed child is left unmatched on purpose of reporting: Apply below gives the
        // message for a wrong type or a missing name.
        if (child.is_object() && child.contains("name") && child["name"].is_string()) {
            const std::string& name = child["name"].get_ref<const std::string&>();
            for (std::size_t j = 0; j < inherited && match == inherited; ++j) {
                if (!merged[j] && target.children[j].name == name) {
                    match = j;
                }
            }
        }
        if (match == inherited) {
            // An index is kept rather than a reference, since growing the vector may move its
            // elements.
            match = target.children.size();
            target.children.emplace_back();
        } else {
            merged[match] = true;
        }
        // `depth_` is 0 while the root's own children are read, so 32 levels of children pass and
        // the next one fails.
        if (depth_ == kMaxObjectDepth) {
            return Fail(where.Child(i),
                        "children nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
        }
        ++depth_;
        // A matched child's own template, if it names one, is laid over the inherited child before
        // the child's keys. Children need a name even inside a template.
        const bool applied = Apply(target.children[match], child, where.Child(i), true);
        --depth_;
        if (!applied) {
            return false;
        }
    }
    return true;
}

bool PlanReader::Fail(const SourceLocation& where, const std::string& reason) {
    error_ = where.Format(reason);
    return false;
}

}  // namespace platform
