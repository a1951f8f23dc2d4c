// Reads one JSON document of the content folder, keeping the order of keys as the file has them.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

class JsonFile {
public:
    // Parses the file at `path`. On failure `error` is the whole message: the file as shown in messages and,
    // for a syntax error, nlohmann's line, column and reason.
    static bool Read(const std::filesystem::path& path, nlohmann::ordered_json& out, std::string& error);
    // "a text", "a list", ... as field errors say it (only on the error path: it copies the value).
    static std::string KindOf(const nlohmann::ordered_json& value);
    // Whether `name` can name a file directly inside a content folder: no folder steps, nothing hidden.
    static bool IsPlainName(std::string_view name);
};

}  // namespace platform
