/*
 * Builds the positions that scene errors are reported at. A location starts at a file, grows by
 * one pointer token per step into the JSON, and is formatted once an error occurs; each step
 * returns a new value, so siblings can extend the same parent.
 */
#include "platform/scene/SourceLocation.h"

namespace platform {
namespace {

// A key as a JSON pointer token: "~" and "/" are escaped so that the pointer splits back into the keys.
std::string PointerToken(std::string_view key) {
    std::string token;
    for (const char c : key) {
        // For example, the key "a/b~c" becomes "a~1b~0c".
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

}  // namespace

SourceLocation SourceLocation::OfFile(const std::filesystem::path& path) {
    return {path.lexically_normal().generic_string(), "", ""};
}

SourceLocation SourceLocation::InTemplate(const SourceLocation& written, std::string_view name,
                                          const SourceLocation& usedAt) {
    // A template used inside another carries the outer origin along after "; ", so the message
    // shows the whole chain of uses, innermost first.
    std::string origin = "template '" + std::string(name) + "', used at " + usedAt.file;
    if (!usedAt.pointer.empty()) {
        origin += ": " + usedAt.pointer;
    }
    if (!usedAt.origin.empty()) {
        origin += "; " + usedAt.origin;
    }
    return {written.file, written.pointer, std::move(origin)};
}

SourceLocation SourceLocation::Child(std::string_view key) const {
    return {file, pointer + "/" + PointerToken(key), origin};
}

// Index 2 under "/objects" gives "/objects/2"; digits need no escaping.
SourceLocation SourceLocation::Child(std::size_t index) const {
    return {file, pointer + "/" + std::to_string(index), origin};
}

std::string SourceLocation::Format(std::string_view reason) const {
    std::string message = file + ": ";
    if (!pointer.empty()) {
        message += pointer + ": ";
    }
    message += reason;
    if (!origin.empty()) {
        message += " [" + origin + "]";
    }
    return message;
}

}  // namespace platform
