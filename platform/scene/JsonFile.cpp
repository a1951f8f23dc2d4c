/*
 * Loads a whole file as text, checks its nesting and parses it; each failure becomes one message
 * that begins with the file's shown name.
 */
#include "platform/scene/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/FieldTraits.h"
#include "platform/core/JsonNesting.h"
#include "platform/scene/SourceLocation.h"

namespace platform {
namespace {

// nlohmann's messages open with "[json.exception.parse_error.101] "; the rest is the reader's part.
std::string WithoutExceptionId(const std::string& what) {
    // "[json.exception.type_error.302] type must be string" becomes "type must be string"; text
    // lacking either mark stays whole.
    const std::size_t end = what.find("] ");
    return what.starts_with("[json.exception.") && end != std::string::npos ? what.substr(end + 2) : what;
}

}  // namespace

bool JsonFile::Read(const std::filesystem::path& path, nlohmann::ordered_json& out, std::string& error) {
    const std::string shown = SourceLocation::OfFile(path).file;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        error = shown + ": cannot be read";
        return false;
    }
    std::ostringstream read;
    read << stream.rdbuf();
    const std::string text = read.str();
    // Nesting is checked on the raw text, so a document that is too deep is refused before any
    // tree is built.
    if (const std::string tooDeep = JsonNesting::Check(text); !tooDeep.empty()) {
        error = shown + ": " + tooDeep;
        return false;
    }
    try {
        // `out` is assigned only once parsing succeeds, so a failure leaves it untouched.
        out = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& failure) {
        error = shown + ": " + WithoutExceptionId(failure.what());
        return false;
    }
    return true;
}

std::string JsonFile::KindOf(const nlohmann::ordered_json& value) {
    return detail::JsonKind(nlohmann::json(value));
}

bool JsonFile::IsPlainName(std::string_view name) {
    // Refusing a leading dot also rules out "." and "..".
    return !name.empty() && !name.starts_with('.') && name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace platform
