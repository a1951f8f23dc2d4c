/*
 * Looks templates up by name, first among the entries already held and then on disk. The scene
 * file's own templates are entered at construction, so they win over a template file of the same
 * name, and a file that was read joins them for later lookups.
 */
#include "platform/scene/TemplateLibrary.h"

#include "platform/core/ContentPath.h"
#include "platform/scene/JsonFile.h"

namespace platform {

TemplateLibrary::TemplateLibrary(const nlohmann::ordered_json& fileTemplates, const SourceLocation& where) {
    // A scene file without templates passes null, which leaves the library empty but usable.
    if (!fileTemplates.is_object()) {
        return;
    }
    for (const auto& [name, object] : fileTemplates.items()) {
        entries_.emplace(name, Entry{object, where.Child(name)});
    }
}

const TemplateLibrary::Entry* TemplateLibrary::Find(const std::string& name, const SourceLocation& usedAt,
                                                    std::string& error) {
    if (auto found = entries_.find(name); found != entries_.end()) {
        return &found->second;
    }
    const std::filesystem::path file =
        ContentPath::Resolve(std::filesystem::path("templates") / (name + ".json"));
    std::error_code ignored;
    if (!JsonFile::IsPlainName(name)) {
        error = usedAt.Format("unknown template '" + name + "'");
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(file, ignored)) {
        error =
            usedAt.Format("unknown template '" + name + "': the file has none of that name and there is no " +
                          file.lexically_normal().generic_string());
        return nullptr;
    }
    nlohmann::ordered_json object;
    // A file that fails to read is not stored, so the next lookup tries it again.
    if (!JsonFile::Read(file, object, error)) {
        return nullptr;
    }
    // Map nodes do not move on insertion, so entry pointers handed out earlier stay valid as more
    // templates are added.
    return &entries_.emplace(name, Entry{std::move(object), SourceLocation::OfFile(file)}).first->second;
}

}  // namespace platform
