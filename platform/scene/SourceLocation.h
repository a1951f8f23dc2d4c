// Where a piece of scene-file content was written, so that an error names the file, the JSON pointer and,
// for template content, the template and where it was used.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct SourceLocation {
    std::string file;     // the file as it was read: "/home/me/mod/scenes/MainMenu.json"
    std::string pointer;  // JSON pointer into the file; empty for the whole document
    std::string origin;   // for template content, which template and where it was used; else empty

    // The whole document at `path`, shown as the path it was read from, so that the message leads to the file
    // even when the content folder is not the default one.
    static SourceLocation OfFile(const std::filesystem::path& path);
    // Content of template `name`, written at `written`, as used by the object at `usedAt`.
    static SourceLocation InTemplate(const SourceLocation& written, std::string_view name,
                                     const SourceLocation& usedAt);

    SourceLocation Child(std::string_view key) const;
    SourceLocation Child(std::size_t index) const;
    // "<file>: <pointer>: <reason>", followed by the template in brackets for template content.
    std::string Format(std::string_view reason) const;
};

}  // namespace platform
