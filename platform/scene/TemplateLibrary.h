// The templates a scene file can name: its own "templates" first, then content/templates/<Name>.json.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/SourceLocation.h"

namespace platform {

// Shared by a load and by the template fields it read, which build copies long after the file was read.
// Template files are read once, on first use.
class TemplateLibrary {
public:
    struct Entry {
        nlohmann::ordered_json object;
        SourceLocation where;
    };

    // `fileTemplates` is the scene file's "templates" object (null when it has none), found at `where`.
    TemplateLibrary(const nlohmann::ordered_json& fileTemplates, const SourceLocation& where);

    // The template called `name`, or nullptr with the whole message in `error`: an unknown template is
    // reported at `usedAt`, a broken template file at its own place.
    const Entry* Find(const std::string& name, const SourceLocation& usedAt, std::string& error);

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
